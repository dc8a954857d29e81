# Measures the processor time kvdemo uses while it waits 5 seconds for a key,
# on three screens: the missing-settings report, the title screen, and a
# narrative page with a blinking line (the only wait with a timer: the blink).
# Each must stay under 20 ms.
#
#   bash bench/cpu_while_waiting.sh <path-to-kvdemo> <source-dir>
#
# Runs the real binary in tmux at 80 x 25 and reads utime + stime from
# /proc/<pid>/stat before and after the wait.
source "$(dirname "$0")/../tests/e2e/lib.sh"

LIMIT_MS=20
WAIT_SECONDS=5
TICKS_PER_SECOND=$(getconf CLK_TCK)
failed=0

# Processor time in microseconds: utime + stime from /proc/<pid>/stat (clock
# ticks), and, where the kernel keeps it, the finer run time of
# /proc/<pid>/schedstat (nanoseconds).
cpu_ticks_us() { awk -v hz="$TICKS_PER_SECOND" '{ print int(($14 + $15) * 1000000 / hz) }' "/proc/$1/stat"; }
cpu_run_us() { [[ -r /proc/$1/schedstat ]] && awk '{ print int($1 / 1000) }' "/proc/$1/schedstat"; }

measure() {
  local label=$1 pid=$2 ticks_before ticks_after run_before run_after ticks_ms run_text=""
  ticks_before=$(cpu_ticks_us "$pid")
  run_before=$(cpu_run_us "$pid" || true)
  sleep "$WAIT_SECONDS"
  ticks_after=$(cpu_ticks_us "$pid")
  run_after=$(cpu_run_us "$pid" || true)
  ticks_ms=$(( (ticks_after - ticks_before) / 1000 ))
  if [[ -n $run_before && -n $run_after ]]; then
    run_text=$(awk -v d=$((run_after - run_before)) 'BEGIN { printf "%.3f ms run time, ", d / 1000 }')
  fi
  local verdict=ok
  ((ticks_ms < LIMIT_MS)) || { verdict="OVER ${LIMIT_MS} ms"; failed=1; }
  printf '%-38s %s%d ms utime+stime in %d s (%s)\n' "$label:" "$run_text" "$ticks_ms" "$WAIT_SECONDS" "$verdict"
}

finish_run() {
  tm send-keys -t "$E2E_TARGET" C-c
  exit_status >/dev/null
}

start_session "$E2E_WORK"

# 1. No settings file: the fatal error report's key wait.
run_kvdemo
wait_for_text "Hit any key to return to system"
sleep 1  # past the pause that discards keys
measure "report of a missing settings file" "$(kvdemo_pid)"
finish_run

# 2. The title screen.
cp "$SOURCE_DIR/CLRVALUE" "$E2E_WORK/"
send_keys C-l
run_kvdemo
wait_for_text "To continue, press any key."
pid=$(kvdemo_pid)
measure "title screen" "$pid"

# 3. A page with blinking cells: through the first worked example's table.
keys=0
until screen | grep -qF "Total  Interest"; do
  send_keys x
  sleep 0.2
  keys=$((keys + 1))
  ((keys < 40)) || fail "the first table's end did not come"
done
send_keys x
sleep 0.5
measure "narrative page with a blinking line" "$pid"
finish_run

exit "$failed"
