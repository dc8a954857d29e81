# The loan program's option 2 in the terminal, with the first worked
# example's figures typed in: a refused answer ($845) gets its message and
# is put right with Backspace; the summary with the balance chart in the
# PC's block characters; the table's first page in the wide columns with
# the keys on row 24, light cyan on black; End shows the last page, Page Up
# the one before it, any key the next; ESC leaves the table for the
# summary; ESC at the menu ends the program with status 0 and the terminal
# as it was.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kelvarin.sh"

start_sample_session

# The loan program: option 2, a refused balance put right, the figures.
send_keys C-l
run_kelvarin
send_keys 2
wait_for_text "Fixed or decreasing payments (F or D)?"
send_keys f
wait_until "the balance question" field_asked 12
answer '$845'
wait_for_text "No dollar signs, please: type the figure alone, such as 845 or 1250.50."
[[ $(screen_cut 12 50 54) == '$845_' || $(screen_cut 12 50 54) == '$845 ' ]] ||
  fail "the refused answer is not in its field: $(screen_cut 12 50 54)"
send_keys BSpace BSpace BSpace BSpace
answer_at 12 845
wait_until "the rate question" field_asked 13
[[ -z $(screen_line 21) ]] || fail "the message stayed: $(screen_line 21)"
answer_at 13 .2184 24
answer_at 16 8 1994 "" ""

# The summary with the balance chart in the PC's block characters.
wait_for_summary
[[ $(screen_line 1) == "Loan summary" ]] || fail "summary: $(screen_line 1)"
[[ $(screen_line 7) =~ ^Total\ interest\ +517\.42$ ]] || fail "summary's interest: $(screen_line 7)"
[[ $(screen_cut 9 1 12) == "       845│█" ]] || fail "chart's first row: $(screen_cut 9 1 12)"
# Every cell of a run of block or line characters arrives (tmux repeats
# no UTF-8 character on REP): the lowest bar row and the axis run along.
[[ $(screen_cut 18 11 70) =~ ^│█{59}$ ]] || fail "chart's lowest row: $(screen_cut 18 11 70)"
[[ $(screen_cut 19 10 76) =~ ^0└[─┴]{65}$ ]] || fail "chart's axis: $(screen_cut 19 10 76)"
[[ $(cell_colours -t 9 12 12) == "36;40" ]] || fail "the bar is in $(cell_colours -t 9 12 12), not cyan on black"
[[ $(screen_line 20) =~ ^\ {11}1994 ]] || fail "the years: $(screen_line 20)"
send_keys s

# The first page: the heading block, the wide columns, the keys.
wait_until "the table's first page" rows_are 24 "$TABLE_PAGE_PROMPT"
[[ $(screen_line 3) == "                           Amount of Loan 845.00" ]] || fail "heading: $(screen_line 3)"
[[ $(screen_line 8) == "Month  Opening Bal     Payment  Interest    Principal  Closing Bal    Total Int" ]] ||
  fail "column headings: $(screen_line 8)"
[[ $(screen_line 12) == "Aug         845.00       24.00     15.38         8.62       836.38        15.38" ]] ||
  fail "first row: $(screen_line 12)"
[[ $(cell_colours -t 12 1 79) == "96;40" ]] || fail "the table is in $(cell_colours -t 12 1 79), not light cyan on black"
# End: the last page, with the total; Page Up: the third page.
send_keys End
wait_until "the last page" rows_are 24 "$TABLE_LAST_PROMPT"
wait_for_text "Total  Interest =       517.42"
send_keys PPage
wait_until "the third page" rows_are 24 "$TABLE_PAGE_PROMPT"
wait_for_text "Dec         344.12       24.00      6.26        17.74       326.38       465.38"
# Any key: the fourth and last page again; ESC leaves the table for the
# summary, and a key there goes back to the menu.
send_keys k
wait_until "the last page again" rows_are 24 "$TABLE_LAST_PROMPT"
send_keys Escape
wait_for_summary
send_keys s
wait_for_menu
send_keys Escape
expect_end 0 "of the loan program"
# The program leaves its menu on the screen, the prompt below it.
expect_colours_reset
echo "PASS $E2E_NAME"
