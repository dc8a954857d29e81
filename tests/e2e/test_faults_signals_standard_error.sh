# The line that names the cause of an error comes last, on standard error,
# once the terminal is given back. Standard error a pipe whose reader reads
# nothing (its buffer full) makes that line wait, and the wait still answers
# Ctrl+C and SIGTERM at once, as every other wait does: after the missing
# settings file's report and its key, and after standard input ends. When
# the reader goes away, the line is dropped and the status is still 1.
source "$(dirname "$0")/lib.sh"

start_sample_session
pid=""
# A program that does not answer would wait for ever: it goes at the end.
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; e2e_cleanup' EXIT
errors="$E2E_WORK/errors"

# to_cause_line <redirections>: a run without its settings file, its report
# answered by a key after the pause; the program is left writing the cause
# line into the full pipe.
to_cause_line() {
  send_keys C-l
  fill_pipe "$errors"
  run_kvdemo "--settings nothing 2>errors${1:+ $1}"
  pid=$(kvdemo_pid)
  if [[ -z ${1:-} ]]; then
    wait_for_text "Hit any key to return to system"
    sleep 1  # past the pause that drops keys
    send_keys x
  fi
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended with its standard error full"
}

# ends_by <key or signal> <status> <what>
ends_by() {
  case $1 in
    C-c) send_keys C-c ;;
    *) kill "-$1" "$pid" ;;
  esac
  wait_until_gone "$pid" 2
  expect_end "$2" "$3, after $1"
  exec 8<&-
  pid=""
}

to_cause_line
ends_by C-c 130 "the cause line waiting"
to_cause_line
ends_by TERM 143 "the cause line waiting"
to_cause_line "</dev/null"
ends_by C-c 130 "the end of standard input's line waiting"

# The reader goes away: the line cannot be written, the status stays 1.
to_cause_line
exec 8<&-
wait_until_gone "$pid" 2
expect_end 1 "after standard error's reader went away"
pid=""
expect_colours_reset
echo "PASS $E2E_NAME"
