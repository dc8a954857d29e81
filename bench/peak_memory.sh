# Measures the peak resident memory of one whole run: the title screen, every
# page and all four tables, the order form question answered N, the end.
#
#   bash bench/peak_memory.sh <path-to-kvdemo> <source-dir>
#
# Runs the real binary in tmux at 80 x 25, the keys typed ahead in one burst.
# Two readings: the kernel's high-water mark of the resident set (VmHWM in
# /proc/<pid>/status) at the last key wait, and, where GNU time is installed,
# the maximum resident set size that the kernel reports for the whole process
# when it ends (ru_maxrss, as /usr/bin/time -f %M prints it).
source "$(dirname "$0")/../tests/e2e/lib.sh"

cp "$SOURCE_DIR/CLRVALUE" "$E2E_WORK/"
start_session "$E2E_WORK"

# 1. VmHWM at the order form question, the run's last wait.
run_kvdemo
wait_for_text "To continue, press any key."
pid=$(kvdemo_pid)
type_text "$(keys_before "order question")"
wait_for_text "Print-out order form? (Y/N)"
sleep 0.2
hwm=$(awk '/^VmHWM:/ { print $2 }' "/proc/$pid/status")
type_text "N"
[[ $(exit_status) == 0 ]] || fail "the run did not end with status 0"
printf '%-52s %6d KiB\n' "VmHWM at the order form question:" "$hwm"

# 2. ru_maxrss of the whole run.
if [[ -x /usr/bin/time ]]; then
  send_keys C-l
  forget_status
  type_text "/usr/bin/time -f %M -o $E2E_WORK/maxrss ./kvdemo"
  send_keys Enter
  wait_for_text "To continue, press any key."
  type_text "$(whole_run_keys N)"
  [[ $(exit_status) == 0 ]] || fail "the run did not end with status 0"
  printf '%-52s %6d KiB\n' "ru_maxrss of the whole run (/usr/bin/time -f %M):" "$(tail -1 "$E2E_WORK/maxrss")"
fi
