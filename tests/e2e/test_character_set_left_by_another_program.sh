# Another program may leave the terminal in its line-drawing character set
# (as a binary file sent to the screen does): the program draws its letters
# as letters all the same, at the start and when it repaints after a
# suspend. tmux marks cells drawn in the line-drawing set with SO (^N) in
# its capture.
source "$(dirname "$0")/lib.sh"

start_sample_session
drawn_in_line_drawing_set() { screen -e | grep -q $'\x0e'; }

# start_after <bytes>: the shell sends the bytes, then the program starts.
for switch in '\e(0' '\e)0\016'; do
  send_keys C-l
  forget_status
  type_text "printf '$switch'; ./kvdemo"
  send_keys Enter
  wait_for_text "To continue, press any key."
  sleep 0.2
  ! drawn_in_line_drawing_set || fail "the title screen is drawn in the line-drawing set after $switch"
  send_keys C-z
  wait_for_text "Stopped"
  forget_status
  type_text "printf '$switch'; fg"
  send_keys Enter
  wait_for_text "To continue, press any key."
  sleep 0.2
  ! drawn_in_line_drawing_set || fail "the title screen is repainted in the line-drawing set after $switch"
  send_keys C-c
  expect_end 130
  printf '\e(B\017' >"$E2E_TTY"  # the shell's own set back for the next round
done
echo "PASS $E2E_NAME"
