# Signals that end the program: SIGTERM during a table leaves the table on the
# screen, the prompt below it and the terminal as it was, status 143. Closing the terminal (tmux
# kills the pane, or the whole session) during a table or on a page ends the
# program by SIGHUP, status 129, every time: it neither stays behind nor
# reports the lost input as an ordinary end of input.
source "$(dirname "$0")/lib.sh"

# to_first_table: the title, pages 1 and 2 and the first example's prompt.
to_first_table() {
  wait_for_text "To continue, press any key."
  type_text "xxxx"
  wait_for_text "Monthly Payment  24"
}

# --- SIGTERM during the first table ---------------------------------------
start_sample_run
to_first_table
table=$(screen)
kill -TERM "$(kvdemo_pid)"
expect_end 143 "after SIGTERM"
# The table stays as it was; the shell's note and its prompt are on the
# lines below it.
expect_picture_above_prompt "$table" "after SIGTERM" 1
[[ $(screen_line 24) == Terminated ]] || fail "the shell's note of the signal is not below the table: $(screen_line 24)"
expect_colours_reset
tm kill-server

# --- The terminal closed ----------------------------------------------------
# The program runs under a shell that outlives the hang-up and notes how it
# ended.
run_to_hang_up() {
  start_session "$E2E_WORK"
  rm -f "$E2E_WORK/status" "$E2E_WORK/stderr"
  forget_status
  type_text "bash -c 'trap \"\" HUP; ./kvdemo 2>stderr; echo \$? >status'"
  send_keys Enter
}

hung_up_status() {
  local pid=$1 waited=0
  wait_until_gone "$pid" 5
  until [[ -s $E2E_WORK/status ]]; do
    sleep 0.05
    waited=$((waited + 1))
    ((waited < 100)) || fail "the shell around the program noted no status"
  done
  [[ ! -s $E2E_WORK/stderr ]] || fail "a message after the hang-up: $(cat "$E2E_WORK/stderr")"
  cat "$E2E_WORK/status"
}

# The pane killed during the first table, several times over: the hang-up
# and the end of input arrive together, in either order.
for run in 1 2 3 4 5; do
  run_to_hang_up
  to_first_table
  pid=$(ps -o pid= --ppid "$(kvdemo_pid)" | tr -d ' ')
  [[ -n $pid ]] || fail "no program under the shell"
  tm kill-pane -t "$E2E_TARGET"
  status=$(hung_up_status "$pid")
  [[ $status == 129 ]] || fail "run $run: exit status $status after the pane was killed"
done

# The session killed on page 1, where the program waits with no timer.
run_to_hang_up
wait_for_text "To continue, press any key."
type_text "x"
wait_for_text "Instructions"
pid=$(ps -o pid= --ppid "$(kvdemo_pid)" | tr -d ' ')
tm kill-session -t e2e
status=$(hung_up_status "$pid")
[[ $status == 129 ]] || fail "exit status $status after the session was killed"
echo "PASS $E2E_NAME"
