# The order form on a file named with --printer ./lp0: answered Y, and in a
# second run y, the program asks for the printer, waits for a key and sends
# the form, byte for byte, into the file it makes (and empties when it is
# there). A third run names a device that is not there and stops with
# "Device unavailable", status 1 and the cause on standard error. Every run
# leaves the terminal as it was.
source "$(dirname "$0")/lib.sh"

start_printer_session

# The form: 20 lines, each ended by carriage return and line feed; the
# spacing lines hold one blank; the 20th is the form feed alone.
expected="$E2E_WORK/expected-form"
expected_order_form >"$expected"
[[ $(wc -l <"$expected") == 20 ]] || fail "the expected form is not 20 lines"

# to_question: starts the program and turns every page and table with keys
# typed ahead (one for each wait before the question), up to the order-form
# question after page 9.
to_question() {
  run_kvdemo "${1:---printer ./lp0} 2>stderr"
  wait_until "the title screen" rows_are 23 "                         To continue, press any key."
  type_text "$(keys_before "order question")"
  wait_for_rows 22 <<<"       Print-out order form? (Y/N)"
}

# answer <key>: answers the question; the printer prompt comes, alone on a
# cleared screen in yellow on black, and nothing is printed before its key.
answer() {
  send_keys "$1"
  wait_until "the printer prompt" rows_are 10 "                     When printer is ready, press any key."
  local row
  for ((row = 1; row <= 25; row++)); do
    ((row == 10)) || [[ $(screen_line $row) == "" ]] || fail "row $row beside the printer prompt: $(screen_line $row)"
  done
  [[ $(cell_colours -t 10 22 58) == "93;40" ]] || fail "printer prompt in colours $(cell_colours -t 10 22 58)"
  [[ ! -e $E2E_PRINTER ]] || fail "the printer was opened before the key"
  [[ ! -s $E2E_WORK/rc ]] || fail "the program ended at the printer prompt"
}

# printed_with <answer> <key at the printer prompt>
printed_with() {
  rm -f "$E2E_PRINTER"
  to_question
  answer "$1"
  send_keys "$2"
  local status
  status=$(exit_status)
  [[ $status == 0 ]] || fail "exit status $status after printing"
  cmp "$expected" "$E2E_PRINTER" || {
    od -c "$E2E_PRINTER" | tail -5 >&2
    fail "the printer received other bytes than the form (answer $1)"
  }
  [[ $(tail -c 3 "$E2E_PRINTER" | od -An -tu1 | tr -s ' ') == " 12 13 10" ]] || fail "the last three bytes are not 12 13 10"
  # The screen still shows the printer prompt, one row up with the shell's
  # prompt below it (lib.sh).
  [[ $(screen_line 9) == "                     When printer is ready, press any key." ]] || fail "the printer prompt is gone"
  expect_terminal_restored "$modes_before"
}

printed_with Y Space
# Lower case is taken as upper case; ESC at the printer prompt prints too.
printed_with y Escape
# A file that is there already starts empty, as a fresh sheet.
printf 'an older, longer page that must not show through%.0s' {1..40} >"$E2E_PRINTER"
to_question
send_keys Y
wait_for_text "When printer is ready, press any key."
send_keys Space
[[ $(exit_status) == 0 ]] || fail "exit status $(exit_status) printing over an older file"
cmp "$expected" "$E2E_PRINTER" || fail "the older file shows through"
rm -f "$E2E_PRINTER"

# No device at all: the report under the printer prompt (the line end
# before it leaves row 11 empty), an empty line, the question.
missing=/dev/kvdemo-e2e-no-such-printer
to_question "--printer $missing"
answer Y
send_keys Space
wait_for_text "Hit any key to return to system"
report=$(screen_line 12)
[[ $report =~ $(report_line_like "Device unavailable") ]] || fail "report line: $report"
[[ $(screen_line 11) == "" ]] || fail "row 11: $(screen_line 11)"
[[ $(screen_line 13) == "" ]] || fail "no empty line after the report: $(screen_line 13)"
[[ $(screen_line 14) == "Hit any key to return to system" ]] || fail "row 14: $(screen_line 14)"
[[ $(screen_line 10) == "                     When printer is ready, press any key." ]] || fail "the printer prompt is gone"
press_until_end Space
status=$(exit_status)
[[ $status == 1 ]] || fail "exit status $status after the printer fault"
[[ ! -e $missing ]] || fail "the program made up a device in /dev"
[[ $(cat "$E2E_WORK/stderr") == "kvdemo: printer: $missing: no such device" ]] ||
  fail "cause line: $(cat "$E2E_WORK/stderr")"
expect_terminal_restored "$modes_before"
expect_colours_reset
echo "PASS $E2E_NAME"
