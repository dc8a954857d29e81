# The loan program's option 2 in the terminal for a mortgage given by its
# term, with a monthly extra and a lump sum: the summary puts both plans
# side by side and draws both in the chart, in cyan and green with a line
# that says which is which; End shows the table's last page, paid off in
# August 2050; ESC brings the summary back. Then a what-if: option 2 again,
# every answer filled in, the rate changed and Enter for the rest: the new
# loan's summary.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kelvarin.sh"

start_sample_session
run_kelvarin
send_keys 2
wait_for_text "Fixed or decreasing payments (F or D)?"
send_keys f
answer_at 12 250000 .065 ""
answer_at 15 30 1 2026 100@1/2027 5000@6/2030

wait_for_summary
[[ $(screen_line 1) =~ ^Loan\ summary\ +Regular\ payments\ +With\ extras$ ]] || fail "summary: $(screen_line 1)"
[[ $(screen_line 4) =~ ^Number\ of\ payments\ +360\ +296$ ]] || fail "payments: $(screen_line 4)"
[[ $(screen_line 9) =~ ^Months\ saved\ +64$ ]] || fail "months saved: $(screen_line 9)"
[[ $(screen_line 11) =~ ^New\ payoff\ +August\ 2050$ ]] || fail "new payoff: $(screen_line 11)"
[[ $(screen_cut 23 12 62) == "█ the regular payments    █ with the extra payments" ]] ||
  fail "the chart's legend: $(screen_cut 23 12 62)"
[[ $(cell_colours -t 23 12 12) == "36;40" && $(cell_colours -t 23 38 38) == "32;40" ]] ||
  fail "the plans' colours: $(cell_colours -t 23 12 12) and $(cell_colours -t 23 38 38)"
[[ $(cell_colours -t 13 12 12) == "32;40" ]] || fail "the plan with the extras is not in front"
send_keys s

wait_until "the table" rows_are 24 "$TABLE_PAGE_PROMPT"
send_keys End
wait_until "the table's last page" rows_are 24 "$TABLE_LAST_PROMPT"
wait_for_text "Total  Interest =    250764.95"
send_keys Escape
wait_for_summary
[[ $(screen_line 9) =~ ^Months\ saved\ +64$ ]] || fail "not the summary after ESC: $(screen_line 9)"
send_keys s
wait_for_menu

# The what-if: at 7 % instead.
send_keys 2
wait_for_text "Fixed or decreasing payments (F or D)?"
send_keys Enter
wait_until "the balance filled in" label_shown 12
[[ $(screen_cut 12 50 56) =~ ^250000[_\ ]$ ]] || fail "the balance is not filled in: $(screen_cut 12 50 56)"
send_keys Enter
wait_until "the rate filled in" label_shown 13
send_keys BSpace BSpace BSpace BSpace
answer .07
for row in 14 15 16 17 18 19; do
  wait_until "the question on row $row" label_shown "$row"
  send_keys Enter
done
wait_for_summary
[[ $(screen_line 3) =~ ^Monthly\ payment\ +1663\.25\ +1663\.25$ ]] || fail "the what-if's payment: $(screen_line 3)"
[[ $(screen_line 9) =~ ^Months\ saved\ +66$ ]] || fail "the what-if's months saved: $(screen_line 9)"
send_keys s
wait_until "the what-if's table" rows_are 24 "$TABLE_PAGE_PROMPT"
send_keys Escape
wait_for_summary
send_keys s
wait_for_menu
send_keys Escape
expect_end 0 "of the loan program"
echo "PASS $E2E_NAME"
