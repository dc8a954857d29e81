# ESC at the pause after page 2 ends the demonstration at once: status 0,
# the frame and page 2 left on the screen as they were, the prompt below
# them, no order-form question, the terminal as before.
source "$(dirname "$0")/lib.sh"

start_sample_run

wait_until "the title screen" rows_are 23 "                         To continue, press any key."
send_keys Space
# Page 1: ten lines, a blank and a line on the left; the same on the right.
wait_until "page 1" panels_are "TTTTTTTTTT.T" "TTTTTTTTTT.T"
send_keys Space
# Page 2: left 6-7, 9-13 and 15-17; right 6-9 and 11-17.
wait_until "page 2" panels_are "TT.TTTTT.TTT" "TTTT.TTTTTTT"
wait_for_rows 22 <<<"       Press any key."
page_two=$(screen)

send_keys Escape
status=$(exit_status)
[[ $status == 0 ]] || fail "exit status $status after ESC"

# The program left everything as it stood; the shell's prompt "$ " is on
# the line below the picture.
expect_picture_above_prompt "$page_two" "after ESC"
! screen | grep -qF "Print-out order form?" || fail "the order-form question was asked"
expect_terminal_restored "$modes_before"
expect_colours_reset
echo "PASS $E2E_NAME"
