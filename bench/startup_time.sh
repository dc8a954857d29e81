# Measures the time from pressing Enter on "./kvdemo" at a shell prompt to the
# title screen's prompt line being on the terminal, in tmux at 80 x 25.
#
#   bash bench/startup_time.sh <path-to-kvdemo> <source-dir> [runs]
#
# What the figure includes: tmux delivering the Enter to the shell, the shell
# starting the program, the program reading CLRVALUE, drawing the title and
# presenting it, tmux taking in the bytes, and this script seeing them (each
# look at the screen is one tmux client call, about a millisecond or two).
# To show how much of it is the program, the same is measured for a command
# that prints one line at once (printf), the floor of this way of measuring.
source "$(dirname "$0")/../tests/e2e/lib.sh"

RUNS=${3:-20}
TITLE_TEXT="To continue, press any key."

# time_until <command> <text>: milliseconds from Enter to the text on screen.
time_until() {
  local command=$1 text=$2 start end
  send_keys C-l
  forget_status
  type_text "$command"
  until screen | grep -qF '$ '"${command:0:10}"; do :; done
  start=$EPOCHREALTIME
  send_keys Enter
  until screen | grep -qF -- "$text"; do :; done
  end=$EPOCHREALTIME
  awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# summary <label> <values...>: median, least and most.
summary() {
  local label=$1
  shift
  printf '%s\n' "$@" | sort -n | awk -v label="$label" '
    { v[NR] = $1 }
    END {
      median = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
      printf "%-40s median %6.1f ms   least %6.1f ms   most %6.1f ms   (%d runs)\n", label, median, v[1], v[NR], NR
    }'
}

cp "$SOURCE_DIR/CLRVALUE" "$E2E_WORK/"
start_session "$E2E_WORK"

program=()
floor=()
for ((run = 0; run < RUNS; run++)); do
  program+=("$(time_until "./kvdemo" "$TITLE_TEXT")")
  send_keys C-c
  exit_status >/dev/null
  floor+=("$(time_until "printf 'To continue, press any %s.\\n' key" "$TITLE_TEXT")")
  exit_status >/dev/null
done
summary "kvdemo: Enter to the title screen" "${program[@]}"
summary "printf: Enter to its line (the floor)" "${floor[@]}"

# The program's own share, where strace is at hand: from its execve to the
# end of the write that carries the title screen (strace stops the program
# only at those two calls, but its start-up and those stops are included, so
# this is an upper bound).
if command -v strace >/dev/null; then
  own=()
  for ((run = 0; run < RUNS; run++)); do
    send_keys C-l
    forget_status
    type_text "strace -f --seccomp-bpf -ttt -T -s 100000 -e trace=execve,write -o $E2E_WORK/trace ./kvdemo"
    send_keys Enter
    wait_for_text "$TITLE_TEXT"
    send_keys C-c
    exit_status >/dev/null
    own+=("$(awk '
      /execve\(/ && !start { start = $2 }
      /write\(1,/ && /To continue, press any key/ && !done {
        match($0, /<[0-9.]+>$/); took = substr($0, RSTART + 1, RLENGTH - 2)
        printf "%.2f\n", ($2 + took - start) * 1000; done = 1
      }' "$E2E_WORK/trace")")
  done
  summary "kvdemo under strace: execve to title" "${own[@]}"
fi
