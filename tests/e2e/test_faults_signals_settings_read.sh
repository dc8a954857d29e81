# Reading the settings file answers Ctrl+C, SIGTERM, SIGHUP and Ctrl+Z at
# once, as the key wait does, whatever the file is: a device that never ends
# (/dev/zero, read on for ever as one endless field), a named pipe whose
# writer has written a little and stalls, the terminal itself (/dev/tty). Each
# ends within 2 s of the signal (on the keys' side within a few milliseconds)
# with the terminal's modes back and the signal's status: 130, 143, 129.
source "$(dirname "$0")/lib.sh"

start_sample_session
forget_status  # the first prompt's, so that the next run waits for ulimit's
type_text "ulimit -c 0"  # no core file from Ctrl+\
send_keys Enter
settings="$E2E_WORK/CLRVALUE"
rm -f "$settings"
writer=""
pid=""
stop_writer() { [[ -z $writer ]] || kill "$writer" 2>/dev/null || true; writer=""; }
# A program that does not answer (as before this was mended) would read on
# for ever: it goes at the end, whatever happened.
trap 'stop_writer; [[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; e2e_cleanup' EXIT

# reading_stays <what>: the program started and is still in the settings
# read half a second later (nothing on the screen but the shell's line).
reading_stays() {
  pid=$(kvdemo_pid)
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$1: the program ended by itself"
  [[ ! -s $E2E_WORK/rc ]] || fail "$1: the program ended by itself"
  ! screen_has "Hit any key" || fail "$1: a report instead of the read"
}

# ends_by <signal or key> <status> <what>: sends it; the program is gone
# within 2 s with that status and the terminal's modes back.
ends_by() {
  local how=$1 status=$2 what=$3
  case $how in
    C-c | C-\\) send_keys "$how" ;;
    *) kill "-$how" "$pid" ;;
  esac
  wait_until_gone "$pid" 2
  expect_end "$status" "$what, after $how"
}

# suspends_and_resumes <what>: Ctrl+Z stops it with the terminal given back;
# after fg it reads on.
suspends_and_resumes() {
  suspend_and_resume
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "$1: gone after fg"
  [[ $(tty_modes) != "$modes_before" ]] || fail "$1: the keyboard not taken again after fg"
}

# --- A device that never ends ---------------------------------------------------
ln -s /dev/zero "$settings"
for ending in "C-c 130" "TERM 143" "HUP 129" "C-\\ 131"; do
  run_kvdemo
  reading_stays "/dev/zero"
  ends_by $ending "/dev/zero"
done
run_kvdemo
reading_stays "/dev/zero"
suspends_and_resumes "/dev/zero"
ends_by C-c 130 "/dev/zero, resumed"
rm -f "$settings"

# --- A named pipe whose writer stalls after two values ---------------------------
mkfifo "$settings"
for ending in "C-c 130" "TERM 143"; do
  { printf '7, 7, '; exec sleep 60; } >"$settings" 2>/dev/null &
  writer=$!
  sleep 0.2  # the writer waits in its open for the program
  run_kvdemo
  reading_stays "a stalled pipe"
  ends_by $ending "a stalled pipe"
  stop_writer
done
rm -f "$settings"

# --- The terminal itself ------------------------------------------------------------
ln -s /dev/tty "$settings"
for ending in "C-c 130" "TERM 143"; do
  run_kvdemo
  reading_stays "/dev/tty"
  ends_by $ending "/dev/tty"
done
rm -f "$settings"
expect_colours_reset
echo "PASS $E2E_NAME"
