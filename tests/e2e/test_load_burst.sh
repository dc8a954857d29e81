# Every key of a whole run typed ahead in one burst, as soon as the title
# screen is up: the program takes each key once, in order, runs through every
# page and table, prints the order form for the Y at the order-form question
# and ends at the printer prompt with status 0. A key lost would leave it waiting; a key
# taken twice would put the Y on the wrong wait and print nothing.
source "$(dirname "$0")/lib.sh"

start_printer_session
run_kvdemo "--printer ./lp0"
wait_for_text "To continue, press any key."
type_text "$(whole_run_keys Y)"
status=$(exit_status)
[[ $status == 0 ]] || fail "exit status $status"

expected_order_form >"$E2E_WORK/form"
cmp "$E2E_WORK/form" "$E2E_PRINTER" >&2 || fail "the printer got other bytes than the order form"
# The last screen, one row up with the shell's prompt below it (lib.sh).
[[ $(screen_line 9) == "                     When printer is ready, press any key." ]] ||
  fail "the last screen is not the printer prompt: $(screen_line 9)"
[[ $(screen_line 25) == '$' ]] || fail "the shell's prompt is not below the picture: $(screen_line 25)"
[[ $(screen | grep -c '[^ ]') == 2 ]] || fail "more than the prompt and the shell's line on the last screen"
expect_terminal_restored "$modes_before"
expect_colours_reset
echo "PASS $E2E_NAME"
