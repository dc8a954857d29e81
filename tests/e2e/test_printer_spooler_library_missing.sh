# The print spooler's library is loaded only when the order form is printed
# to a queue. A build whose library file is not there starts and runs as
# any other; printing to the default destination then ends in "Device
# unavailable", its key wait, status 1 and one line on standard error naming
# the library and why it could not be loaded.
source "$(dirname "$0")/lib.sh"

start_sample_session
rm -f "$E2E_WORK/kvdemo"
ln -s "$E2E_BUILD/kvdemo_without_cups" "$E2E_WORK/kvdemo"

printing_run "./kvdemo 2>stderr"
expect_printer_fault "Device unavailable" \
  "kvdemo: printer: the print spooler's library could not be loaded: libcups-kvdemo-not-installed.so.2: cannot open shared object file: No such file or directory"

# Neither program links the library: it is loaded at print time only.
for program in "$KVDEMO" "$KELVARIN"; do
  ! ldd "$program" | grep -q 'libcups' || fail "$(basename "$program") links libcups: $(ldd "$program" | grep libcups)"
done
