# The loan program's option 3 in the terminal, the first worked example's
# figures typed in, printed through a real print spooler (a private cupsd
# with a raw queue and a network printer on the loopback address) and into
# a file:
# - the summary, "When printer is ready, press any key.", then the
#   summary, the chart and the table's 79 lines, 100 lines in two pages,
#   byte for byte, as one raw job titled "KELVARIN amortization
#   table" on the default queue; the menu comes back saying "The table went
#   to the printer: 2 pages.";
# - a second print-out in the same run is a second job;
# - --printer ./table.txt makes the file with the same bytes, and a second
#   print-out follows on in it;
# - option 4, with the last loan's answers taken as they are filled in,
#   shows the table, then prints it.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"
source "$(dirname "$0")/kelvarin.sh"

start_spooler
add_queue tables
lpadmin -d tables
start_sample_session
expected_printout "$EXAMPLE_ONE_PRINTOUT" >"$E2E_WORK/table"
[[ $(grep -c $'\f' "$E2E_WORK/table") == 2 ]] || fail "the expected print-out is not two pages"

# print_example_one <option> [again]: the option with the first example's
# figures (again: the last loan's answers taken as they are filled in), the
# printer prompt answered, the menu back with its note.
print_example_one() {
  if [[ ${2:-} == again ]]; then take_last_answers "$1"; else type_example_one "$1"; fi
  if [[ $1 == 4 ]]; then
    local page
    for page in 1 2 3; do
      wait_until "table page $page" rows_are 24 "$TABLE_PAGE_PROMPT"
      before=$(screen)
      send_keys k
      wait_until "the page after page $page" screen_changed
    done
    wait_until "the table's last page" rows_are 24 "$TABLE_LAST_PROMPT"
    wait_for_text "Total  Interest =       517.42"
    send_keys k
  fi
  wait_for_text "When printer is ready, press any key."
  [[ $(screen_line 10) == "                     When printer is ready, press any key." ]] ||
    fail "the printer prompt is not on row 10: $(screen)"
  send_keys p
  wait_for_menu
  [[ $(screen_line 22) == "                     The table went to the printer: 2 pages." ]] ||
    fail "the menu does not say what was printed: $(screen_line 22)"
}
screen_changed() { [[ $(screen) != "$before" ]]; }

# --- Through the spooler ------------------------------------------------------
run_kelvarin "2>stderr"
print_example_one 3
printed_job tables 1 | cmp - "$E2E_WORK/table" >&2 || fail "the printer got other bytes than the table"
poll_until "$E2E_TIMEOUT" "no page log for the job" page_log_has tables
grep -qE "^tables [0-9]+ KELVARIN amortization table application/vnd.cups-raw$" "$E2E_SPOOLER/log/page_log" ||
  fail "job not logged as a raw job titled KELVARIN amortization table: $(cat "$E2E_SPOOLER/log/page_log")"
# Option 4: the screen, then the same print-out as a job of its own.
print_example_one 4 again
printed_job tables 2 | cmp - "$E2E_WORK/table" >&2 || fail "the second job holds other bytes than the table"
send_keys Escape
expect_end 0 "after printing to the spooler"
[[ ! -s $E2E_WORK/stderr ]] || fail "standard error: $(cat "$E2E_WORK/stderr")"
[[ $(jobs_printed tables) == 2 ]] || fail "$(jobs_printed tables) jobs printed, not 2"

# --- Into a file ---------------------------------------------------------------
send_keys C-l
run_kelvarin "--printer ./table.txt 2>stderr"
print_example_one 3
cmp "$E2E_WORK/table.txt" "$E2E_WORK/table" >&2 || fail "./table.txt holds other bytes than the table"
print_example_one 3 again
cmp "$E2E_WORK/table.txt" <(cat "$E2E_WORK/table" "$E2E_WORK/table") >&2 ||
  fail "./table.txt does not hold the two print-outs one after the other"
send_keys Escape
expect_end 0 "after printing to ./table.txt"
[[ $(jobs_printed tables) == 2 ]] || fail "./table.txt went to the spooler too"
echo "PASS $E2E_NAME"
