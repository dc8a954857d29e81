# Without the colour settings file the program stops at once with its report
# below the prompt, waits for one fresh key, and ends with status 1, the
# terminal as it was, and one line on standard error that names the file
# and each folder it was looked for in.
source "$(dirname "$0")/lib.sh"

start_session "$E2E_WORK"
modes_before=$(tty_modes)
run_kvdemo "2>stderr"
wait_for_text "Hit any key to return to system"

# Nothing was cleared: the prompt stays on line 1. The report follows the
# line the cursor stood on when the program started (the one under the
# prompt), then an empty line and the question.
[[ $(screen_line 1) == "$ ./kvdemo 2>stderr" ]] || fail "prompt line changed: $(screen_line 1)"
[[ $(screen_line 2) == "" ]] || fail "line 2 should be the line the program started on: $(screen_line 2)"
report=$(screen_line 3)
[[ $report =~ ^File\ not\ found\ in\ module\ KVDEMO\ \ \ at\ address\ [0-9A-F]{4}:[0-9A-F]{4}$ ]] ||
  fail "report line: $report"
[[ $(screen_line 4) == "" ]] || fail "no empty line after the report: $(screen_line 4)"
[[ $(screen_line 5) == "Hit any key to return to system" ]] || fail "question: $(screen_line 5)"

# A key pressed during the brief pause is discarded: the program still waits.
send_keys a
sleep 1.5
[[ ! -e $E2E_WORK/rc ]] || fail "a key typed during the pause ended the wait"

send_keys x
expect_end 1
[[ $(cat "$E2E_WORK/stderr") == \
  "kvdemo: CLRVALUE: no such file in $(settings_places "$KVDEMO" "$E2E_WORK"); try --settings FILE" ]] ||
  fail "cause line: $(cat "$E2E_WORK/stderr")"
# The screen is left as it was, the shell's prompt on the line after the question.
[[ $(screen_line 3) == "$report" ]] || fail "report gone after the end"
[[ $(screen_line 6) == "$" ]] || fail "prompt not on the line after the question: $(screen_line 6)"

# Ended at that key wait by the end of standard input or by SIGTERM: the
# question stays as it is, and what follows it on the terminal (the cause
# line and the end of input on standard error, the shell's "Terminated")
# starts on a line of its own below it.
send_keys C-l
run_kvdemo "</dev/null"
expect_end 1 "at the end of standard input"
[[ $(screen_line 5) == "Hit any key to return to system" ]] || fail "at the end of input, row 5: $(screen_line 5)"
[[ $(screen_line 6) == "kvdemo: CLRVALUE: no such file in the current directory"* ]] ||
  fail "at the end of input, the cause line is not below the question: $(screen_line 6)"
send_keys C-l
run_kvdemo
wait_for_text "Hit any key to return to system"
kill -TERM "$(kvdemo_pid)"
expect_end 143 "after SIGTERM at the report"
[[ $(screen_line 5) == "Hit any key to return to system" ]] || fail "after SIGTERM, row 5: $(screen_line 5)"
[[ $(screen_line 6) == "Terminated" ]] || fail "after SIGTERM, row 6: $(screen_line 6)"
expect_colours_reset
echo "PASS $E2E_NAME"
