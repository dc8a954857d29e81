# kvdemo.exe's order form through the Windows spooler, under Wine, whose
# spooler hands its jobs to the system's print spooler: a private cupsd (as
# the end-to-end tests run it) with one raw queue, the default. Y prints the
# 20 lines and the form feed byte for byte as a raw job titled "KELVARIN
# order form"; a printer the spooler does not have is "Device unavailable";
# kelvarin.exe's print-out of the first worked example is a job titled
# "KELVARIN amortization table" with the native print-out's bytes.
#
#   bash tests/windows/test_wine_spooler.sh <native kvdemo> <source dir> <native build> <kvdemo.exe>
#
# (tools/test-platform windows runs it, with WINEPREFIX set to its prefix.)
source "$(dirname "$0")/../e2e/lib.sh"
source "$(dirname "$0")/../e2e/spooler.sh"
source "$(dirname "$0")/../e2e/kelvarin.sh"
KVDEMO_EXE=$(realpath "${4:?path to kvdemo.exe}")
KELVARIN_EXE=$(dirname "$KVDEMO_EXE")/kelvarin.exe
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
: "${WINEPREFIX:?WINEPREFIX names the Wine prefix}"

# Wine takes the system's printers at the first start of its server in the
# prefix: the server is ended first, so that the next start finds the
# private spooler's queue, and ended again at the end, so that no later
# start meets a queue whose spooler is gone.
WINESERVER=$(command -v wineserver64 wineserver | head -1 || true)
WINESERVER=${WINESERVER:-/usr/lib/wine/wineserver64}
end_wine() { "$WINESERVER" -k 2>/dev/null || true; "$WINESERVER" -w 2>/dev/null || true; }
E2E_CLEANUPS+=(end_wine)
end_wine
start_spooler
add_queue form
lpadmin -d form
start_sample_session
expected_order_form >"$E2E_WORK/form"

# A whole run of kvdemo.exe, every key answered Y, typed once each screen is up.
wine_run() {
  send_keys C-l
  forget_status
  rm -f "$E2E_WORK/stderr"
  type_text "WINEDEBUG=-all $WINE $KVDEMO_EXE $1 2>stderr"
  send_keys Enter
  wait_for_text "To continue, press any key." 30
  type_text "$(whole_run_keys Y)"
}

wine_run ""
expect_end 0 "after printing through the Windows spooler"
[[ ! -s $E2E_WORK/stderr ]] || fail "standard error after printing: $(cat "$E2E_WORK/stderr")"
poll_until 20 "the queue's printer got no job" test "$(jobs_printed form)" -ge 1
printed_job form 1 | cmp - "$E2E_WORK/form" >&2 || fail "the printer got other bytes than the form"
# The job's title as the spooler logs it. (Wine hands a RAW job on to cupsd
# as a plain file, application/octet-stream, which the raw queue passes on
# unchanged, as the bytes above show.)
poll_until "$E2E_TIMEOUT" "no page log for the job" page_log_has form
grep -qE "^form [0-9]+ KELVARIN order form application/(vnd.cups-raw|octet-stream)$" "$E2E_SPOOLER/log/page_log" ||
  fail "job not logged titled KELVARIN order form: $(cat "$E2E_SPOOLER/log/page_log")"

wine_run "--printer nosuchprinter"
wait_for_text "Hit any key to return to system" 30
report=$(screen_line 12)
[[ $report =~ ^Device\ unavailable\ in\ module\ KVDEMO ]] || fail "report for no such printer: $report"
press_until_end x
expect_end 1 "after no such printer"
[[ $(cat "$E2E_WORK/stderr") == "kvdemo: printer: nosuchprinter: no such printer"* ]] ||
  fail "cause line: $(cat "$E2E_WORK/stderr")"
# The loan program's print-out: its own title.
send_keys C-l
forget_status
rm -f "$E2E_WORK/stderr"
type_text "WINEDEBUG=-all $WINE $KELVARIN_EXE 2>stderr"
send_keys Enter
wait_for_menu
expected_printout "$EXAMPLE_ONE_TABLE" >"$E2E_WORK/table"
type_example_one 3
wait_for_text "When printer is ready, press any key."
send_keys p
wait_for_menu
send_keys Escape
expect_end 0 "after kelvarin's print-out"
poll_until 20 "the queue's printer got no second job" test "$(jobs_printed form)" -ge 2
printed_job form 2 | cmp - "$E2E_WORK/table" >&2 || fail "the printer got other bytes than the table"
poll_until "$E2E_TIMEOUT" "no page log for the print-out" grep -q "KELVARIN amortization table" "$E2E_SPOOLER/log/page_log"
grep -qE "^form [0-9]+ KELVARIN amortization table application/(vnd.cups-raw|octet-stream)$" \
  "$E2E_SPOOLER/log/page_log" || fail "print-out not logged with its title: $(cat "$E2E_SPOOLER/log/page_log")"
echo "PASS $E2E_NAME"
