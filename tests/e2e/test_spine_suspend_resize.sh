# Ctrl+Z gives the terminal back as it was; resuming repaints the whole
# screen. A window too small shows the size needed; enlarged again, the
# screen is whole. Keys typed while the notice shows are dropped (it says
# so), and Ctrl+C still ends the program there.
source "$(dirname "$0")/lib.sh"

start_sample_run
wait_for_text "To continue, press any key."
title=$(screen -e)

# wait_for_screen <expected> <failure>: until the pane shows exactly this
# (with colours).
screen_is() { [[ $(screen -e) == "$1" ]]; }
wait_for_screen() { poll_until "$E2E_TIMEOUT" "$2" screen_is "$1"; }

send_keys C-z
wait_for_text "Stopped"
forget_status  # the shell's note of the stop
expect_terminal_restored "$modes_before"
send_keys C-l
type_text "fg"
send_keys Enter
wait_for_screen "$title" "the screen was not repainted whole after resuming"
[[ $(pane_flag wrap_flag) == 0 ]] || fail "autowrap not switched off again after resuming"

tm resize-window -t e2e -x 60 -y 20
wait_for_text "at least 80 columns"
screen | grep -qF "60 by 20" || fail "the notice does not give the window's size"
tm resize-window -t e2e -x 80 -y 25
wait_for_screen "$title" "the screen was not whole after enlarging the window"

# Small again: keys typed at the notice count for nothing; once the window
# fits, the same screen waits for a key.
tm resize-window -t e2e -x 70 -y 25
wait_for_text "at least 80 columns"
screen | grep -qF "Until then keys are ignored; press Ctrl+C to leave." || fail "the notice does not say keys wait"
send_keys x Space Enter
sleep 0.5
tm resize-window -t e2e -x 80 -y 25
wait_for_screen "$title" "keys typed at the notice acted on the title screen"
send_keys x
wait_for_text "Instructions"

# Ctrl+C at the notice ends the program; the prompt follows the notice
# (after the line end bash itself writes for a job that Ctrl+C ended).
tm resize-window -t e2e -x 60 -y 20
wait_for_text "press Ctrl+C to leave."
notice_end=$(line_of "press Ctrl+C to leave.")
send_keys C-c
expect_end 130
prompt_after_notice() { [[ $(screen_line $((notice_end + 1))) == "" && $(screen_line $((notice_end + 2))) == "\$" ]]; }
wait_until "the prompt on the lines after the notice" prompt_after_notice
echo "PASS $E2E_NAME"
