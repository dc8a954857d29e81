# A print spooler that stops answering in the middle of the job: it has
# taken the whole order form, but the answer to its end never comes (a
# relay in front of the private cupsd holds it back). That is a printer
# that is not ready, never a success: after 10 s without an answer the
# report "Device timeout" follows the printer prompt, the key wait, status 1
# and the cause on standard error.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/spooler.sh"

start_spooler
add_queue form
lpadmin -d form
relay=""
stop_relay() { [[ -z $relay ]] || kill "$relay" 2>/dev/null || true; }
E2E_CLEANUPS+=(stop_relay)
"$E2E_BUILD/kvdemo_spooler_relay" "$E2E_WORK/relay.sock" "$CUPS_SERVER" &
relay=$!
poll_until "$E2E_TIMEOUT" "the relay did not start" test -S "$E2E_WORK/relay.sock"
export CUPS_SERVER="$E2E_WORK/relay.sock"
start_sample_session

printing_run "./kvdemo 2>stderr"
wait_for_text "When printer is ready, press any key."
wait_for_text "Hit any key to return to system" 20
expect_printer_fault "Device timeout" "kvdemo: printer: the print spooler at $E2E_WORK/relay.sock did not answer"
expect_colours_reset
echo "PASS $E2E_NAME"
