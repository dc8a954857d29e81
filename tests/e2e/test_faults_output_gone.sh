# A printer that goes away in the middle is a failed write, never a kill by
# SIGPIPE: the printer a pipe whose reader ends while the order form waits
# to go out gives the report "Device fault" below the printer prompt, the
# key wait, status 1 and the cause on standard error. (Standard output must
# be a terminal, so no pipe's reader can go away there: output into a pipe
# is refused before anything is drawn, test_command_line.sh; a terminal that
# goes away is a hang-up, test_faults_signals.sh.)
source "$(dirname "$0")/lib.sh"

start_printer_session

# --- The printer's reader goes away --------------------------------------------------
# Its pipe full, so that the form waits; then the reader ends.
fill_pipe "$E2E_PRINTER"

run_kvdemo "--printer ./lp0 2>stderr"
wait_for_text "To continue, press any key."
type_text "$(whole_run_keys Y)"
wait_for_text "When printer is ready, press any key."
sleep 0.5
! screen_has "Hit any key" || fail "a report before the reader went away"
exec 8<&-
wait_for_text "Hit any key to return to system"
[[ $(screen_line 12) =~ $(report_line_like "Device fault") ]] || fail "report line: $(screen_line 12)"
press_until_end x
expect_end 1 "after the printer went away"
[[ $(cat "$E2E_WORK/stderr") == "kvdemo: printer: ./lp0: the device went away (nothing reads it any more)" ]] || fail "cause line: $(cat "$E2E_WORK/stderr")"
rm -f "$E2E_PRINTER"

echo "PASS $E2E_NAME"
