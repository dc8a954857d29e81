# tmux with its option alternate-screen off ignores the switches between the
# screens. The program sees that when it starts (the cursor's position after
# the switches; the colours are left to the program, so that it asks) and
# draws every frame on the main screen: the narrative
# that comes back after a table is whole, as in a pane that switches.
source "$(dirname "$0")/lib.sh"

start_sample_session

# same_screen <screen>: the pane shows that screen (a blinking line may be
# in either half of its blink: waited for).
same_screen() { [[ $(screen) == "$1" ]]; }

# to_narrative_back: a run from the title screen to the narrative the first
# table replaced, back after it, the table's first page seen on the way ($alternate: the
# pane's alternate screen flag then).
to_narrative_back() {
  send_keys C-l
  forget_status
  type_text "env -u KVDEMO_COLOURS ./kvdemo"
  send_keys Enter
  wait_for_text "To continue, press any key."
  type_text "$(keys_before "table 1 page 1")"
  wait_for_text "August       845.00"
  alternate=$(pane_flag alternate_on)
  local before_table before_page
  before_table=$(keys_before "table 1 page 1")
  before_page=$(keys_before "page 3")
  type_text "${before_page:${#before_table}}"
}

to_narrative_back
[[ $alternate == 1 ]] || fail "the table is not on the alternate screen where tmux switches"
table_gone() { ! screen_has "To continue, press any key." && screen_has "Instructions"; }
wait_until "the narrative after the table" table_gone
sleep 0.5
narrative=$(screen)
send_keys C-c
expect_end 130 "after Ctrl+C at the narrative"

tm set -g alternate-screen off
to_narrative_back
[[ $alternate == 0 ]] || fail "switched to the alternate screen where tmux ignores it"
wait_until "the narrative after the table, as where tmux switches" same_screen "$narrative"
send_keys C-c
expect_end 130 "after Ctrl+C at the narrative, alternate screen off"
echo "PASS $E2E_NAME"
