# Printer faults at the end of a whole run answered Y: the device missing,
# a device the user may not write, a device with no room (/dev/full), and a
# device that takes the first 300 bytes and then fails. Each ends in the
# report for the fault below the printer prompt, the key wait and status 0,
# and what was sent before the fault is there.
source "$(dirname "$0")/lib.sh"

lock_printer
chmod 755 "$E2E_WORK"  # one case runs as another user
# A copy of the printer build: the build tree may lie where that user cannot reach.
cp "$E2E_PRINTER_BUILD" "$E2E_WORK/kvdemo-printer"
start_sample_session
expected_order_form >"$E2E_WORK/form"

# print_with <prefix> <message>: a whole run with the Y, started behind the
# prefix; the report for the message follows the printer prompt, and a fresh
# key after the pause ends the program with status 0.
print_with() {
  local prefix=$1 message=$2 line
  send_keys C-l
  forget_status
  type_text "${prefix:+$prefix }./kvdemo-printer"
  send_keys Enter
  wait_for_text "To continue, press any key."
  type_text "$(whole_run_keys Y)"
  wait_for_text "Hit any key to return to system"
  [[ $(screen_line 10) == "                     When printer is ready, press any key." ]] ||
    fail "$message: the printer prompt is not above the report: $(screen_line 10)"
  line=$(screen_line 12)
  [[ $line =~ $(report_line_like "$message") ]] || fail "report line for \"$message\": $line"
  press_until_end x
  expect_end 0 "after \"$message\""
}

# --- No device --------------------------------------------------------------
print_with "" "Device unavailable"
[[ ! -e $E2E_PRINTER ]] || fail "a missing device was made up as a file"

# --- A device this user may not write -------------------------------------------
: >"$E2E_PRINTER"
chmod 444 "$E2E_PRINTER"
if [[ $(id -u) == 0 ]]; then
  print_with "setpriv --reuid=65534 --regid=65534 --clear-groups" "Device I/O error"
else
  print_with "" "Device I/O error"
fi
[[ ! -s $E2E_PRINTER ]] || fail "bytes reached a device that may not be written"
rm -f "$E2E_PRINTER"

# --- No room on the device -------------------------------------------------------
ln -s /dev/full "$E2E_PRINTER"
print_with "" "Out of paper"
rm -f "$E2E_PRINTER"

# --- Room for 300 bytes ------------------------------------------------------------
# A file-size limit stands in for a device that fails part-way: the write
# that reaches the limit is cut short there, the next one fails, and that is
# a printer error like any other (not a kill by SIGXFSZ).
: >"$E2E_PRINTER"
print_with "prlimit --fsize=300 --" "Device I/O error"
[[ $(wc -c <"$E2E_PRINTER") == 300 ]] || fail "the device holds $(wc -c <"$E2E_PRINTER") bytes, not 300"
head -c 300 "$E2E_WORK/form" | cmp - "$E2E_PRINTER" >&2 ||
  fail "the device does not hold the first 300 bytes of the form"
rm -f "$E2E_PRINTER"
expect_colours_reset
echo "PASS $E2E_NAME"
