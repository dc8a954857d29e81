# Standard input a device that never ends (/dev/zero: a key with code 0, the
# extended key Ctrl+@, again and again) runs the demonstration from end to
# end, each wait taking one key, and the order-form question's key is no Y:
# status 0. After an error report the pause before its key wait drops the
# keys as they come, so the endless keys take no memory meanwhile: with
# 32 MB of address space the report's key wait ends the program with
# status 1 and the cause on standard error, not a crash for want of memory.
source "$(dirname "$0")/lib.sh"

start_sample_session
limited=$memory_limited

# --- The whole demonstration ---------------------------------------------------------
run_kvdemo "</dev/zero"
expect_end 0 "a whole run on endless keys"
screen | grep -qF "Print-out order form? (Y/N)" || fail "the run did not reach the order-form question"

# --- An error report ----------------------------------------------------------------
send_keys C-l
forget_status
type_text "$limited ./kvdemo --settings nothing </dev/zero 2>stderr"
send_keys Enter
expect_end 1 "an error report on endless keys"
screen | grep -qF "Hit any key to return to system" || fail "no error report on the screen"
[[ $(cat "$E2E_WORK/stderr") == "kvdemo: nothing: no such file in the current directory ($(realpath "$E2E_WORK"))" ]] ||
  fail "standard error: $(cat "$E2E_WORK/stderr")"
expect_colours_reset
echo "PASS $E2E_NAME"
