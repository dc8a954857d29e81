# The loan program's option 2 in the terminal, with the first worked
# example's figures typed in: a refused answer ($845) gets its message and
# is put right with Backspace; every page of the table, cell by cell and
# colour by colour, is the page that the demonstration shows for its first
# example; the closing key brings the menu back, and ESC there ends the
# program with status 0 and the terminal as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kelvarin.sh"

# page_is_new: the screen differs from the last page kept in $pages.
page_is_new() { [[ ${#pages[@]} == 0 || $(visible_screen) != "${pages[-1]}" ]]; }
# same_as_expected: the screen is the page in $expected, cell for cell.
same_as_expected() { [[ $(visible_screen) == "$expected" ]]; }

start_sample_session

# The demonstration's first table, page by page, as the terminal shows it.
run_kvdemo
wait_for_text "To continue, press any key."
type_text "$(keys_before "table 1 page 1")"
pages=()
for label in "table 1 page 1" "table 1 page 2" "table 1 page 3" "table 1 close"; do
  if [[ $label == "table 1 close" ]]; then
    wait_for_text "Total  Interest =   517.42"
  else
    wait_until "$label" rows_are 24 "To continue, press any key."
  fi
  # Each page differs from the one before it.
  wait_until "$label to be new" page_is_new
  pages+=("$(visible_screen)")
  send_keys x
done
wait_for_text "*****"
send_keys Escape
expect_end 0 "of the demonstration"

# The loan program: option 2, a refused balance put right, the figures.
send_keys C-l
run_kelvarin
send_keys 2
wait_for_text "Fixed or decreasing payments (F or D)?"
send_keys f
wait_until "the balance question" field_asked 13
answer '$845'
wait_for_text "No dollar signs, please: type the figure alone, such as 845 or 1250.50."
[[ $(screen_cut 13 50 54) == '$845_' || $(screen_cut 13 50 54) == '$845 ' ]] ||
  fail "the refused answer is not in its field: $(screen_cut 13 50 54)"
send_keys BSpace BSpace BSpace BSpace
answer_at 13 845
wait_until "the rate question" field_asked 14
[[ -z $(screen_line 20) ]] || fail "the message stayed: $(screen_line 20)"
answer_at 14 .2184 24 8 1994

for ((page = 0; page < ${#pages[@]}; page++)); do
  expected=${pages[$page]}
  poll_until "$E2E_TIMEOUT" "table page $((page + 1)) is not the demonstration's" same_as_expected
  send_keys k
done

wait_for_menu
send_keys Escape
expect_end 0 "of the loan program"
# The program leaves its menu on the screen, the prompt below it.
expect_colours_reset
echo "PASS $E2E_NAME"
