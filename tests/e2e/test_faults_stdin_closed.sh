# Standard input closed: the program has no keys at all. It ends at once at
# its first key wait, with its one line on stderr and status 1, and the
# terminal as it was.
source "$(dirname "$0")/lib.sh"

start_sample_run "<&- 2>$E2E_WORK/stderr"
status=$(E2E_TIMEOUT=3 exit_status)
[[ $status == 1 ]] || fail "exit status $status with standard input closed"
[[ $(cat "$E2E_WORK/stderr") == "kvdemo: standard input ended while waiting for a key" ]] ||
  fail "message: $(cat "$E2E_WORK/stderr")"
# It got as far as the title screen, which stays.
screen | grep -qF "To continue, press any key." || fail "the title screen was not left on the screen"
expect_terminal_restored "$modes_before"
expect_colours_reset
echo "PASS $E2E_NAME"
