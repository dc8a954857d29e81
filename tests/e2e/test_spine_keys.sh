# Keys through the real terminal: cursor and function keys are ordinary keys
# that turn a page (their escape sequences never count as ESC), and a lone
# ESC at a page pause ends the demonstration with status 0.
source "$(dirname "$0")/lib.sh"

start_sample_run
wait_for_text "To continue, press any key."

# turn_page_with <key>: the key ends the wait and the program goes on.
screen_changed_from() { [[ $(screen) != "$1" ]]; }
turn_page_with() {
  local before
  before=$(screen)
  send_keys "$1"
  poll_until 5 "$1 did not end the key wait" screen_changed_from "$before"
  sleep 0.2
  [[ ! -e $E2E_WORK/rc ]] || fail "$1 ended the program as if it were ESC"
}

turn_page_with F5        # the title screen
wait_for_text "Instructions"
turn_page_with C-Right   # page 1's pause: a cursor key with a modifier
wait_for_text "Press any key."
# Page 2's pause: ESC alone.
send_keys Escape
expect_end 0 "after ESC"
expect_colours_reset
echo "PASS $E2E_NAME"
