# A printer or a terminal that goes away in the middle is a failed write,
# never a kill by SIGPIPE. The printer a pipe whose reader ends while the
# order form waits to go out: the report "Device fault" below the printer
# prompt, the key wait, status 0. Standard output a pipe whose reader ends
# while the program draws: the terminal is gone, as after a hang-up: status
# 129, the keyboard's modes back, nothing more written.
source "$(dirname "$0")/lib.sh"

start_printer_session

# --- The printer's reader goes away --------------------------------------------------
# Its pipe full, so that the form waits; then the reader ends.
fill_pipe "$E2E_PRINTER"

run_kvdemo
wait_for_text "To continue, press any key."
type_text "$(whole_run_keys Y)"
wait_for_text "When printer is ready, press any key."
sleep 0.5
! screen_has "Hit any key" || fail "a report before the reader went away"
exec 8<&-
wait_for_text "Hit any key to return to system"
[[ $(screen_line 12) =~ $(report_line_like "Device fault") ]] || fail "report line: $(screen_line 12)"
press_until_end x
expect_end 0 "after the printer went away"
rm -f "$E2E_PRINTER"

# --- Standard output's reader goes away ----------------------------------------------
# The program draws into a pipe that takes the title screen and no more;
# a shell around it notes how it ended.
send_keys C-l
forget_status
rm -f "$E2E_WORK/status"
type_text "bash -c './kvdemo; echo \$? >status' | head -c 100 >/dev/null"
send_keys Enter
noted() { [[ -s $E2E_WORK/status ]]; }
sleep 0.5
send_keys x  # page 1 goes to a pipe nobody reads any more
wait_until "the program's end" noted
[[ $(cat "$E2E_WORK/status") == 129 ]] || fail "exit status $(cat "$E2E_WORK/status") after standard output went away"
exit_status >/dev/null
[[ $(tty_modes) == "$modes_before" ]] || fail "stty settings not back after standard output went away"
echo "PASS $E2E_NAME"
