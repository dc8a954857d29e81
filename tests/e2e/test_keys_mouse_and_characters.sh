# A mouse report (ESC [ M and three bytes, as a terminal left in a mouse mode
# sends it) is no key: the title screen stays. A character beyond ASCII
# typed as UTF-8 is one key: é ends the title screen, € (not in the PC's
# character set) ends page 1, one page each.
source "$(dirname "$0")/lib.sh"

start_sample_run
wait_until "the title screen" rows_are 23 "                         To continue, press any key."
title=$(screen)
send_keys -H 1b 5b 4d 20 21 21   # button 1 pressed at column 1, row 1
send_keys -H 1b 5b 4d 23 21 21   # released
sleep 0.5
[[ $(screen) == "$title" ]] || fail "a mouse report acted as keys: $(screen_line 4)"

send_keys -H c3 a9  # é
wait_for_rows 4 <<<"                                  Instructions"
page_one=$(screen)
send_keys -H e2 82 ac  # €
wait_until "page 2" panels_are "TT.TTTTT.TTT" "TTTT.TTTTTTT"
sleep 0.3
panels_are "TT.TTTTT.TTT" "TTTT.TTTTTTT" || fail "the euro sign was more than one key"
[[ $(screen) != "$page_one" ]] || fail "page 1 still shows"
send_keys C-c
expect_end 130
echo "PASS $E2E_NAME"
