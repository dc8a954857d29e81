# Every other signal whose default action ends the process (those the
# program does not answer itself) gives the terminal back first: its modes,
# the cursor shown, autowrap on, the colours reset and the cursor below the
# picture; then the process ends with that signal's usual status (128 + its
# number), the title screen left on the terminal above the shell's note.
# SIGPIPE and SIGXFSZ, ignored on purpose, end nothing.
source "$(dirname "$0")/lib.sh"

start_sample_session
forget_status  # the first prompt's, so that the next run waits for ulimit's
type_text "ulimit -c 0"  # no core files from the signals that would dump one
send_keys Enter
for name in USR1 USR2 ALRM VTALRM PROF TRAP SYS STKFLT PWR IO XCPU RTMIN RTMAX; do
  number=$(kill -l "$name")
  send_keys C-l
  run_kvdemo
  wait_for_text "To continue, press any key."
  title=$(screen)
  [[ $(pane_flag cursor_flag) == 0 ]] || fail "the cursor is not hidden while the program draws"
  kill "-$name" "$(kvdemo_pid)"
  expect_end $((128 + number)) "after SIG$name"
  # The shell notes the signal on the line below the picture.
  expect_picture_above_prompt "$title" "after SIG$name" 1
  expect_colours_reset
done

# SIGPIPE and SIGXFSZ are ignored (the write that fails is reported
# instead): sent from outside, neither ends the program.
send_keys C-l
run_kvdemo
wait_for_text "To continue, press any key."
pid=$(kvdemo_pid)
kill -PIPE "$pid"
kill -XFSZ "$pid"
sleep 0.3
kill -0 "$pid" 2>/dev/null || fail "SIGPIPE or SIGXFSZ ended the program"
send_keys C-c
expect_end 130 "after Ctrl+C"
echo "PASS $E2E_NAME"
