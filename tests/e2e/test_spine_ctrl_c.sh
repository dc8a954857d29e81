# Ctrl+C while the program waits for a key ends it at once, with the last
# screen left visible and the terminal's modes and colours back.
source "$(dirname "$0")/lib.sh"

start_sample_run
wait_for_text "To continue, press any key."
[[ $(tty_modes) != "$modes_before" ]] || fail "the program did not take the keyboard (no raw mode)"
[[ $(pane_flag wrap_flag) == 0 ]] || fail "autowrap is on while the program draws"

send_keys C-c
expect_end 130 "not the SIGINT ending"
screen | grep -qF "To continue, press any key." || fail "the last screen was not left visible"
expect_colours_reset
echo "PASS $E2E_NAME"
