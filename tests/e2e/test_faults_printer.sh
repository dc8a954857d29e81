# Printer faults at the end of a whole run answered Y, the printer named
# with --printer: a device that is not there, a folder that is not there, a
# link to a file that is not there, a file the user may not write, a device
# with no room (/dev/full), and a file that takes the first 300 bytes and
# then fails. Each ends in the report for
# the fault below the printer prompt, the key wait, status 1 and one line on
# standard error naming the cause, and what was sent before the fault is
# there.
source "$(dirname "$0")/lib.sh"

chmod 755 "$E2E_WORK"  # one case runs as another user
start_sample_session
# A copy of the program: the build tree may lie where that user cannot reach.
rm -f "$E2E_WORK/kvdemo"
cp "$KVDEMO" "$E2E_WORK/kvdemo"
expected_order_form >"$E2E_WORK/form"
printer="$E2E_WORK/lp0"

# print_with <prefix> <printer> <message> <cause>: a whole run with the Y,
# started behind the prefix and printing on the printer, ends in the fault.
print_with() {
  printing_run "${1:+$1 }./kvdemo --printer $2 2>stderr"
  expect_printer_fault "$3" "$4"
}

# --- No device, no folder -----------------------------------------------------
print_with "" /dev/kvdemo-e2e-no-such-printer "Device unavailable" \
  "kvdemo: printer: /dev/kvdemo-e2e-no-such-printer: no such device"
[[ ! -e /dev/kvdemo-e2e-no-such-printer ]] || fail "a missing device was made up as a file"
print_with "" ./missing/lp0 "Device unavailable" "kvdemo: printer: ./missing/lp0: no such directory"
# A link to a file that is not there: nothing is made through it.
ln -s "$E2E_WORK/nothing-there" "$E2E_WORK/link-lp0"
print_with "" ./link-lp0 "Device unavailable" \
  "kvdemo: printer: ./link-lp0: a link to a file that is not there (nothing is made through a link)"
[[ ! -e $E2E_WORK/nothing-there ]] || fail "a file was made through a link"
rm -f "$E2E_WORK/link-lp0"

# --- A file this user may not write -----------------------------------------------
: >"$printer"
chmod 444 "$printer"
if [[ $(id -u) == 0 ]]; then
  print_with "setpriv --reuid=65534 --regid=65534 --clear-groups" ./lp0 "Device I/O error" \
    "kvdemo: printer: ./lp0: permission denied"
else
  print_with "" ./lp0 "Device I/O error" "kvdemo: printer: ./lp0: permission denied"
fi
[[ ! -s $printer ]] || fail "bytes reached a file that may not be written"
rm -f "$printer"

# --- No room on the device -------------------------------------------------------
print_with "" /dev/full "Out of paper" "kvdemo: printer: /dev/full: no room left (out of paper)"

# --- Room for 300 bytes ------------------------------------------------------------
# A file-size limit stands in for a device that fails part-way: the write
# that reaches the limit is cut short there, the next one fails, and that is
# a printer error like any other (not a kill by SIGXFSZ).
print_with "prlimit --fsize=300 --" ./lp0 "Device I/O error" "kvdemo: printer: ./lp0: File too large"
[[ $(wc -c <"$printer") == 300 ]] || fail "the device holds $(wc -c <"$printer") bytes, not 300"
head -c 300 "$E2E_WORK/form" | cmp - "$printer" >&2 ||
  fail "the device does not hold the first 300 bytes of the form"
rm -f "$printer"
expect_colours_reset
echo "PASS $E2E_NAME"
