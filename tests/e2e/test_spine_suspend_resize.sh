# Ctrl+Z gives the terminal back as it was; resuming repaints the whole
# screen. A window too small shows the size needed; enlarged again, the
# screen is whole. Keys still work meanwhile.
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

# Small again: a key still reaches the program.
tm resize-window -t e2e -x 70 -y 25
wait_for_text "at least 80 columns"
send_keys x
sleep 0.5
tm resize-window -t e2e -x 80 -y 25
wait_for_text "Instructions"

send_keys C-c
expect_end 130
echo "PASS $E2E_NAME"
