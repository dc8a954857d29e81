# The order form through a real print spooler: a private cupsd with two raw
# queues, each sending to a network printer on the loopback address.
# - Y prints the 20 lines and the form feed, byte for byte, to the default
#   queue, as a raw job titled "KELVARIN order form"; --printer NAME prints
#   to that queue instead, and --printer ./form.txt makes that file.
# - A stopped queue, and one that does not accept jobs, give "Device
#   timeout"; no such queue, no default destination and no cupsd at all
#   give "Device unavailable". Each ends with the report, its key wait,
#   status 1 and one line on standard error naming the cause. A spooler
#   that stops answering gives "Device timeout" after 10 s.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"

start_spooler
add_queue form
add_queue other
lpadmin -d form
start_sample_session
expected_order_form >"$E2E_WORK/form"

# whole_run <arguments>: ./kvdemo with the arguments (standard error kept in
# $E2E_WORK/stderr), every key of a whole run answered Y, typed ahead.
whole_run() { printing_run "./kvdemo${1:+ $1} 2>stderr"; }

# printed_on <queue> <n> <arguments>: a whole run prints the form as the
# queue's n-th job; the other queue's printer gets nothing.
printed_on() {
  local queue=$1 n=$2 other=form
  [[ $queue == form ]] && other=other
  local others_before
  others_before=$(jobs_printed "$other")
  whole_run "$3"
  expect_end 0 "after printing to $queue"
  [[ ! -s $E2E_WORK/stderr ]] || fail "standard error after printing: $(cat "$E2E_WORK/stderr")"
  printed_job "$queue" "$n" | cmp - "$E2E_WORK/form" >&2 || fail "$queue's printer got other bytes than the form"
  [[ $(jobs_printed "$other") == "$others_before" ]] || fail "the form went to $other too"
  # The spooler logs the finished job with its title and format.
  poll_until "$E2E_TIMEOUT" "no page log for the job on $queue" page_log_has "$queue"
  grep -qE "^$queue [0-9]+ KELVARIN order form application/vnd.cups-raw$" "$E2E_SPOOLER/log/page_log" ||
    fail "job not logged as a raw job titled KELVARIN order form: $(cat "$E2E_SPOOLER/log/page_log")"
}

# refused <arguments> <message> <cause line>: a whole run ends in the fault.
refused() {
  whole_run "$1"
  expect_printer_fault "$2" "$3"
}

# --- Printed ----------------------------------------------------------------
printed_on form 1 ""
printed_on other 1 "--printer other"
printed_on form 2 "--printer=form"

# A path beside the spooler: the file is made, with the same bytes.
printing_run "./kvdemo --printer ./form.txt 2>stderr"
expect_end 0 "after printing to ./form.txt"
cmp "$E2E_WORK/form" "$E2E_WORK/form.txt" >&2 || fail "./form.txt holds other bytes than the form"
[[ $(jobs_printed form) == 2 && $(jobs_printed other) == 1 ]] || fail "./form.txt went to the spooler too"

# --- Not ready --------------------------------------------------------------
cupsdisable other
refused "--printer other" "Device timeout" "kvdemo: printer: other: the queue is stopped"
cupsenable other
cupsreject form
refused "" "Device timeout" "kvdemo: printer: form: the queue does not accept jobs"
cupsaccept form
[[ $(jobs_printed form) == 2 && $(jobs_printed other) == 1 ]] || fail "a refused run left a job behind"
[[ -z $(lpstat -o) ]] || fail "jobs are still queued: $(lpstat -o)"

# --- Unavailable --------------------------------------------------------------
refused "--printer nosuch" "Device unavailable" "kvdemo: printer: nosuch: no such queue"
lpadmin -x form
refused "" "Device unavailable" "kvdemo: printer: no default destination"
# A default that LPDEST, PRINTER or lpoptions chose but that is not there
# is named, with what chose it.
refused_by() {
  printing_run "$1 ./kvdemo 2>stderr"
  expect_printer_fault "Device unavailable" "$2"
}
refused_by "LPDEST=nosuch" "kvdemo: printer: nosuch: no such queue (the one LPDEST names)"
refused_by "PRINTER=gone" "kvdemo: printer: gone: no such queue (the one PRINTER names)"
mkdir -p "$HOME/.cups"
echo "Default missing" >"$HOME/.cups/lpoptions"
refused_by "" "kvdemo: printer: missing: no such queue (the default of lpoptions)"
rm "$HOME/.cups/lpoptions"
# PRINTER names the default destination, as for lp.
printing_run "PRINTER=other ./kvdemo 2>stderr"
expect_end 0 "printing to PRINTER=other"
printed_job other 2 | cmp - "$E2E_WORK/form" >&2 || fail "PRINTER=other did not print on other"

# --- A spooler that does not answer -----------------------------------------------
# cupsd frozen (the program asks it nothing before the form's first line):
# after 10 s without an answer the printer is not ready; nothing hangs.
kill -STOP "$E2E_SPOOLER_PID"
whole_run "--printer other"
wait_for_text "Hit any key to return to system" 30
kill -CONT "$E2E_SPOOLER_PID"
expect_printer_fault "Device timeout" "kvdemo: printer: the print spooler at $E2E_SPOOLER/cups.sock did not answer"

# cupsd ends while the program waits for its answer: the spooler stopped
# answering (not a queue that is missing).
kill -STOP "$E2E_SPOOLER_PID"
whole_run "--printer other"
wait_for_text "When printer is ready, press any key."
sleep 1
kill -KILL "$E2E_SPOOLER_PID"
expect_printer_fault "Device unavailable" "kvdemo: printer: the print spooler at $E2E_SPOOLER/cups.sock stopped answering"

stop_spooler
refused "" "Device unavailable" "kvdemo: printer: no print spooler answers at $E2E_SPOOLER/cups.sock"
expect_colours_reset
echo "PASS $E2E_NAME"
