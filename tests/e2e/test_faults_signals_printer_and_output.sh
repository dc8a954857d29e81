# Waiting for the printer and waiting for the terminal to take the screen
# both answer Ctrl+C and SIGTERM at once, as the key wait does: a printer
# that is a pipe already full (its reader reads nothing) ends within 2 s of
# Ctrl+C, not at the printer's 10 s timeout; a terminal whose output is
# stopped (it takes no byte, as a reader that never reads) ends within 2 s of
# Ctrl+C or SIGTERM, with the keyboard's modes back. Ctrl+Z suspends at the
# printer too.
source "$(dirname "$0")/lib.sh"

start_printer_session
pid=""
# A program that does not answer would wait for ever: it goes at the end.
resume_output() { perl -MPOSIX -e 'open(my $t, "+<", $ARGV[0]) or die; POSIX::tcflow(fileno($t), POSIX::TCOON)' "$E2E_TTY"; }
stop_output() { perl -MPOSIX -e 'open(my $t, "+<", $ARGV[0]) or die; POSIX::tcflow(fileno($t), POSIX::TCOOFF)' "$E2E_TTY"; }
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; resume_output 2>/dev/null || true; e2e_cleanup' EXIT

# to_printing: a whole run answered Y; the key at the printer prompt starts
# the printing, which waits for the full pipe.
to_printing() {
  send_keys C-l
  run_kvdemo "--printer ./lp0"
  wait_for_text "To continue, press any key."
  pid=$(kvdemo_pid)
  type_text "$(whole_run_keys Y)"
  wait_for_text "When printer is ready, press any key."
  printing=$(screen)
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended while printing to a full pipe"
  ! screen_has "Hit any key" || fail "a report instead of the wait for the printer"
}

# --- The printer a full pipe ------------------------------------------------------
fill_pipe "$E2E_PRINTER"
to_printing
send_keys C-c
wait_until_gone "$pid" 2
expect_end 130 "Ctrl+C while printing"
# The printer prompt stays, the shell's prompt below it (after bash's own
# line end for a job that Ctrl+C ended).
expect_picture_above_prompt "$printing" "Ctrl+C while printing" 1

to_printing
kill -TERM "$pid"
wait_until_gone "$pid" 2
expect_end 143 "SIGTERM while printing"

to_printing
suspend_and_resume
wait_until "the printer prompt after fg" screen_has "When printer is ready, press any key."
send_keys C-c
wait_until_gone "$pid" 2
expect_end 130 "Ctrl+C while printing, after a suspend"
exec 8<&-
rm -f "$E2E_PRINTER"

# --- Output that the terminal does not take ------------------------------------------
# ending_with_output_stopped <key or signal> <status>: at the title screen
# the terminal's output is stopped, and a key makes the program draw page 1:
# its output waits. The signal ends it at once; the keyboard's modes are
# back. Once output flows again, the rest of the screen and the bytes that
# give the terminal back come before the shell's prompt: the cursor shown,
# autowrap on, the prompt on the line below the picture.
# page_one_with_output_stopped: the program started at the title screen,
# the terminal's output stopped, and a key that makes it draw page 1: its
# output waits, and it runs on ($pid).
page_one_with_output_stopped() {
  send_keys C-l
  run_kvdemo
  wait_for_text "To continue, press any key."
  pid=$(kvdemo_pid)
  stop_output
  send_keys x
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended with its output stopped"
}
ending_with_output_stopped() {
  page_one_with_output_stopped
  case $1 in
    C-c) send_keys C-c ;;
    *) kill "-$1" "$pid" ;;
  esac
  wait_until_gone "$pid" 2
  resume_output
  local status
  status=$(exit_status)
  [[ $status == "$2" ]] || fail "exit status $status, not $2, after $1 with the output stopped"
  expect_terminal_restored "$modes_before"
  poll_until 2 "the prompt not on the line below the picture after $1: $(screen)" prompt_on_last_row
  pid=""
}
cursor_shown() { [[ $(pane_flag cursor_flag) == 1 ]]; }
process_stopped() { [[ $(ps -o stat= -p "$pid") == T* ]]; }
prompt_on_last_row() { [[ $(screen_line 25) == '$'* ]]; }
ending_with_output_stopped C-c 130
ending_with_output_stopped TERM 143
ending_with_output_stopped USR1 $((128 + $(kill -l USR1)))

# Ctrl+Z with the output stopped: the program stops at once; once output
# flows again the terminal is given back before the shell's "Stopped", and
# fg brings the screen back whole.
page_one_with_output_stopped
send_keys C-z
poll_until 2 "Ctrl+Z did not stop the program with its output stopped" process_stopped
resume_output
wait_for_text "Stopped"
poll_until 2 "the cursor left hidden at the shell after Ctrl+Z with the output stopped" cursor_shown
[[ $(pane_flag wrap_flag) == 1 ]] || fail "autowrap left off at the shell after Ctrl+Z with the output stopped"
forget_status
type_text "fg"
send_keys Enter
wait_for_text "Instructions"
send_keys C-c
expect_end 130 "Ctrl+C after fg"
pid=""
echo "PASS $E2E_NAME"
