# The colours the program draws in, in tmux (which answers the device
# attributes request but none of the questions about colour, and has 256
# colours as tmux-256color):
# - left to itself it asks, and draws the title screen in the nearest of
#   the 256-colour set; the answer is not taken for keys (the title screen
#   waits), and a key typed while it asks is kept;
# - --colours and KVDEMO_COLOURS choose (the option wins), COLORTERM
#   truecolor is 24-bit colour without asking;
# - pc draws in the 16 standard colours (the palette set meanwhile).
source "$(dirname "$0")/lib.sh"

start_sample_session

# title_in <command> <colours of the upper bar>: the title screen drawn by
# the command, its upper bar's dashes in those colours; ESC leaves it.
title_in() {
  send_keys C-l
  forget_status
  type_text "$1"
  send_keys Enter
  wait_until "the title screen of $1" rows_are 23 "                         To continue, press any key."
  local colours
  colours=$(cell_colours -t 3 1 80)
  [[ $colours == "$2" ]] || fail "$1: the upper bar in colours '$colours', not '$2'"
  press_until_end Escape
  [[ $(exit_status) == 0 ]] || fail "$1: status not 0"
}

title_in "env -u KVDEMO_COLOURS ./kvdemo" "38:5:231;48:5:19"
title_in "KVDEMO_COLOURS=auto ./kvdemo" "38:5:231;48:5:19"
title_in "./kvdemo --colours truecolor" "38:2:255:255:255;48:2:0:0:170"
title_in "KVDEMO_COLOURS=truecolor ./kvdemo" "38:2:255:255:255;48:2:0:0:170"
title_in "KVDEMO_COLOURS=truecolor ./kvdemo --colours=256" "38:5:231;48:5:19"
title_in "env -u KVDEMO_COLOURS COLORTERM=truecolor ./kvdemo" "38:2:255:255:255;48:2:0:0:170"
title_in "COLORTERM=truecolor ./kvdemo --colours 16" "97;44"
title_in "./kvdemo --colours pc" "97;44"

# The loan program asks the same way: its menu's upper bar.
send_keys C-l
forget_status
type_text "env -u KVDEMO_COLOURS ./kelvarin"
send_keys Enter
wait_for_text "KELVARIN Loan Amortization"
[[ $(cell_colours -t 2 1 80) == "38:5:231;48:5:19" ]] || fail "kelvarin: the upper bar in $(cell_colours -t 2 1 80)"
press_until_end Escape
[[ $(exit_status) == 0 ]] || fail "kelvarin: status not 0"

# A key typed at once, while the program still waits for the terminal's
# answers, ends the title screen; the answer itself is no key (the first
# page waits for its own).
send_keys C-l
forget_status
type_text "env -u KVDEMO_COLOURS ./kvdemo"
send_keys Enter x
wait_for_text "Instructions"
sleep 0.3
screen_has "Instructions" || fail "the first page did not wait for a key"
send_keys C-c
[[ $(exit_status) == 130 ]] || fail "Ctrl+C: status not 130"
# Nothing of the answers reached the shell.
send_keys C-l
forget_status
[[ $(screen_line 1) == '$' ]] || fail "the shell got something after the program: $(screen_line 1)"
