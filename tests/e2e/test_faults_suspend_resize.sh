# Ctrl+Z in the middle of page 4 (at the second example's prompt, and again
# when the page is complete and its star line blinks) gives the terminal back
# as it was; fg brings back the same screen cell for cell, over whatever the
# shell wrote meanwhile. During a table the window shrunk to 60 x 20 shows the
# size needed, and enlarged again the table is back cell for cell.
source "$(dirname "$0")/lib.sh"

start_sample_run

# until_screen <expected> <what>: until the pane shows exactly this, cell for
# cell, colours too (see visible_screen).
until_screen() {
  local waited=0
  until [[ $(visible_screen) == "$1" ]]; do
    sleep 0.05
    waited=$((waited + 1))
    ((waited < E2E_TIMEOUT * 20)) || fail "$2"
  done
}

# blink_phases: the two screens of a page with a blinking line, one with the
# line shown and one with it hidden, each seen twice in a row.
blink_phases() {
  local previous="" current seen=() waited=0
  while ((${#seen[@]} < 2)); do
    current=$(visible_screen)
    if [[ $current == "$previous" ]] && [[ ${#seen[@]} == 0 || ${seen[0]} != "$current" ]]; then
      seen+=("$current")
    fi
    previous=$current
    sleep 0.05
    waited=$((waited + 1))
    ((waited < 100)) || fail "the page does not blink"
  done
  printf '%s\0%s\0' "${seen[0]}" "${seen[1]}"
}

# --- At page 4's example prompt -----------------------------------------------
wait_for_text "To continue, press any key."
type_text "xxxxxxxxx"  # the title, pages 1 and 2, the first example, page 3
# The first example's page has the same prompt: wait for it on page 4's row.
at_page_4_prompt() { [[ $(screen_line 7) == *"     (Press any key)"* ]]; }
poll_until "$E2E_TIMEOUT" "not at page 4's prompt on row 7" at_page_4_prompt
page4=$(visible_screen)
suspend_and_resume
until_screen "$page4" "page 4 was not whole again after fg"
[[ $(tty_modes) != "$modes_before" ]] || fail "the keyboard modes were not taken again after fg"
[[ $(pane_flag wrap_flag) == 0 ]] || fail "autowrap not off again after fg"

# --- During the second table --------------------------------------------------
type_text "xx"  # the prompt, then the table's first page break
wait_for_text "Total  Interest =   183.01"
table=$(visible_screen)
tm resize-window -t e2e -x 60 -y 20
wait_for_text "at least 80 columns"
screen | grep -qF "60 by 20" || fail "the notice does not give the window's size"
tm resize-window -t e2e -x 80 -y 25
until_screen "$table" "the table was not whole again after the window was enlarged"

# --- Page 4 complete, its star line blinking ------------------------------------
type_text "x"  # closes the table
wait_for_text "****"
mapfile -d '' phases < <(blink_phases)
suspend_and_resume
until_screen "${phases[0]}" "page 4 after fg never showed the one blink phase"
until_screen "${phases[1]}" "page 4 after fg never showed the other blink phase"

send_keys C-c
expect_end 130
expect_colours_reset
echo "PASS $E2E_NAME"
