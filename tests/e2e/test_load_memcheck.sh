# A whole run under valgrind's memcheck, through every page and table to the
# order form printed on Y: no invalid access, no uninitialised value, no leak.
# Valgrind computes the wide intermediate format with fewer digits, so the
# figures may differ there: the run is driven by what the screen shows, one
# key at a time, and only memcheck's verdict and the printed form count.
source "$(dirname "$0")/lib.sh"

command -v valgrind >/dev/null || fail "valgrind is not installed (tools/install-deps installs it)"
start_printer_session
log="$E2E_WORK/memcheck.log"
forget_status
type_text "valgrind -q --error-exitcode=99 --leak-check=full --show-leak-kinds=all --errors-for-leak-kinds=all --log-file=$log ./kvdemo --printer ./lp0"
send_keys Enter
wait_for_text "To continue, press any key." 60

# unblinking: the screen's text without the blinking stars.
unblinking() { screen | tr -d '*' | sed 's/ *$//'; }

# settled: the screen without its blinking stars, once it has stopped changing.
settled() {
  local previous="" current rounds=0
  current=$(unblinking)
  while [[ $current != "$previous" ]]; do
    sleep 0.3
    previous=$current
    current=$(unblinking)
    rounds=$((rounds + 1))
    ((rounds < 100)) || fail "the screen never settled"
  done
  printf '%s' "$current"
}

unblinking_changed_from() { [[ $(unblinking) != "$1" ]]; }

# One key per wait until the order form question: each key changes the screen.
keys=0
before=$(settled)
until grep -qF "Print-out order form? (Y/N)" <<<"$before"; do
  type_text "x"
  keys=$((keys + 1))
  ((keys <= 40)) || fail "no order form question after $keys keys"
  poll_until 30 "key $keys changed nothing" unblinking_changed_from "$before"
  before=$(settled)
done
type_text "Y"
wait_for_text "When printer is ready, press any key." 30
type_text "x"
status=$(E2E_TIMEOUT=60 exit_status)
if [[ $status != 0 ]] || [[ -s $log ]]; then
  cat "$log" >&2
  fail "memcheck: exit status $status"
fi
expected_order_form | cmp - "$E2E_PRINTER" >&2 || fail "the printer got other bytes than the order form"
expect_terminal_restored "$modes_before"
echo "PASS $E2E_NAME ($keys keys to the question)"
