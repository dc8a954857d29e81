# Two thousand keys at once at the title screen: the program keeps up, takes
# one for each of its waits (the title, every page and table, "n" for the
# order form question), prints nothing and ends with status 0, in bounded
# time.
source "$(dirname "$0")/lib.sh"

start_sample_run
wait_for_text "To continue, press any key."
pid=$(kvdemo_pid)
type_text "$(printf 'n%.0s' {1..2000})"
status=$(exit_status)
[[ $status == 0 ]] || fail "exit status $status"
wait_until_gone "$pid" 2

# The last screen is the demonstration's close: the question answered, the
# panels blank.
screen | grep -qF "Print-out order form? (Y/N)" || fail "the program did not reach the order form question"
screen | grep -qF "When printer is ready" && fail "the order form was printed for an n"
send_keys C-u
expect_terminal_restored "$modes_before"
echo "PASS $E2E_NAME"
