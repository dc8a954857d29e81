# Keys from a file or a pipe: when they run out the program neither hangs nor
# spins; it ends with a message and a non-zero status, terminal restored.
source "$(dirname "$0")/lib.sh"

start_sample_run "</dev/null 2>$E2E_WORK/stderr"
status=$(exit_status)
[[ $status != 0 ]] || fail "exit status 0 after the input ended"
grep -qx "kvdemo: standard input ended while waiting for a key" "$E2E_WORK/stderr" ||
  fail "message: $(cat "$E2E_WORK/stderr")"
[[ $(wc -l <"$E2E_WORK/stderr") == 1 ]] || fail "more than one line on stderr"
expect_terminal_restored "$modes_before"
echo "PASS $E2E_NAME"
