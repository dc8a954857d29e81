# Once the program has drawn its screen, every ending leaves that screen as
# drawn and puts the cursor at the start of the line below its 25 rows, so
# the shell's prompt, a message on standard error and what the user types
# next start below the picture (in this 25-row window the picture moves up
# by one row to make that line; see lib.sh): the normal end, ESC, Ctrl+C,
# SIGTERM, the key after an error report, and the end of standard input;
# and at a table page, which is drawn on the terminal's alternate screen,
# every ending leaves that table on the main screen with the alternate one
# off: Ctrl+C, a signal that takes its default course (the bytes prepared
# beforehand), and Ctrl+C after Ctrl+Z (which gives the terminal back with
# the table on the main screen) and fg.
# (Before the first clear nothing is drawn and the plain output stays where
# it is: test_spine_missing_settings.sh.)
source "$(dirname "$0")/lib.sh"

start_sample_session
# The printer is a file in a folder that is not there: the error report after Y.
printer="--printer ./no-such-folder/lp0"

# title_up: a run started, waiting at its title screen.
title_up() {
  send_keys C-l
  run_kvdemo "$printer"
  wait_until "the title screen" rows_are 23 "                         To continue, press any key."
}

# --- The normal end: N at the question ------------------------------------------------
title_up
type_text "$(keys_before "order question")"
wait_for_rows 22 <<<"       Print-out order form? (Y/N)"
send_keys N
expect_end 0 "after N"
prompt_below() { [[ $(screen_line 25) == '$' ]]; }
wait_until "the prompt below the picture" prompt_below
[[ $(screen_line 3) == "                                  Instructions" ]] || fail "the frame is not one row up: $(screen_line 3)"
[[ $(screen_line 21) == "       Print-out order form? (Y/N)" ]] || fail "the question is not one row up: $(screen_line 21)"

# --- ESC at the end of page 1 -----------------------------------------------------------
title_up
send_keys x
wait_for_rows 22 <<<"       Press any key."
page_one=$(screen)
send_keys Escape
expect_end 0 "after ESC"
expect_picture_above_prompt "$page_one" "after ESC"

# --- Ctrl+C and SIGTERM at the title screen --------------------------------------------
# bash writes a line end of its own after Ctrl+C, and "Terminated" after SIGTERM.
title_up
title=$(screen)
send_keys C-c
expect_end 130 "after Ctrl+C"
expect_picture_above_prompt "$title" "after Ctrl+C" 1
[[ $(screen_line 24) == "" ]] || fail "row 24 after Ctrl+C: $(screen_line 24)"

title_up
kill -TERM "$(kvdemo_pid)"
expect_end 143 "after SIGTERM"
expect_picture_above_prompt "$title" "after SIGTERM" 1
[[ $(screen_line 24) == "Terminated" ]] || fail "row 24 after SIGTERM: $(screen_line 24)"

# --- At a table page, on the alternate screen -------------------------------------------
table_up() {
  title_up
  type_text "$(keys_before "table 1 page 2")"
  wait_for_text "February     790.86"
  [[ $(pane_flag alternate_on) == 1 ]] || fail "the table is not on the alternate screen"
  table=$(screen)
}
# Each ending: how it is made, its exit status, the lines the shell writes
# below the picture.
while IFS='|' read -r how status lines; do
  table_up
  case $how in
    ctrl-c) send_keys C-c ;;
    sigusr1) kill -USR1 "$(kvdemo_pid)" ;;
    suspend-then-ctrl-c)
      suspend_and_resume
      wait_for_text "February     790.86"
      send_keys C-c
      ;;
  esac
  expect_end "$status" "after $how at a table page"
  expect_picture_above_prompt "$table" "after $how at a table page" "$lines"
  expect_colours_reset
done <<'ENDINGS'
ctrl-c|130|1
sigusr1|138|1
suspend-then-ctrl-c|130|1
ENDINGS

# --- The key after an error report ------------------------------------------------------
# The line that names the cause on standard error stands below the report.
title_up
type_text "$(whole_run_keys Y)"
wait_for_text "Hit any key to return to system"
sleep 1  # past the pause that drops keys
report=$(screen)
send_keys x
expect_end 1 "after the error report's key"
expect_picture_above_prompt "$report" "after the error report's key" 1
[[ $(screen_line 24) == "kvdemo: printer: ./no-such-folder/lp0: no such directory" ]] ||
  fail "row 24 after the error report's key: $(screen_line 24)"

# --- The end of standard input ----------------------------------------------------------
# One key in a file: the title screen takes it, page 1 finds no more. The
# message on standard error stands below page 1, the prompt below it.
printf x >"$E2E_WORK/one-key"
send_keys C-l
run_kvdemo "$printer <one-key"
expect_end 1 "after the end of standard input"
expect_picture_above_prompt "$page_one" "after the end of standard input" 1
[[ $(screen_line 24) == "kvdemo: standard input ended while waiting for a key" ]] ||
  fail "row 24 after the end of standard input: $(screen_line 24)"
expect_colours_reset
echo "PASS $E2E_NAME"
