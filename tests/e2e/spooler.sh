# A private print spooler for an end-to-end test, sourced after lib.sh:
# Debian's cupsd with its own configuration in the test's scratch directory,
# listening only on a socket there, and queues whose device is a network
# printer on the loopback address (kvdemo_raw_printer, on a port the kernel
# picks, so that tests running side by side never meet). CUPS_SERVER points
# the program and the client commands at it; HOME and CUPS_SERVERROOT keep
# the user's and the system's lpoptions and client.conf out of the test.
#
# Run as root, cupsd runs the jobs' backends as the user lp, which must
# reach the spool folder: the scratch directory is opened to others. Run as
# another user, cupsd and the backends run as that user.
#
# cupsd and the printers stop when the test ends, whatever way it ends: the
# cleanup stops them, and both are tied to the test script's life
# (PR_SET_PDEATHSIG), so not even a killed test leaves them behind.

E2E_SPOOLER="$E2E_WORK/spooler"
E2E_SPOOLER_PID=""

# start_spooler: cupsd running with no queue, answering on its socket.
start_spooler() {
  command -v cupsd >/dev/null || PATH="$PATH:/usr/sbin"
  command -v cupsd >/dev/null || fail "cupsd is not installed (tools/install-deps installs cups)"
  local dir=$E2E_SPOOLER
  mkdir -p "$dir"/{root,spool,cache,state,log,tmp,client,home}
  chmod 755 "$E2E_WORK" "$dir"
  if [[ $(id -u) == 0 ]] && ! setpriv --reuid=lp --regid=lp --clear-groups test -x "$dir"; then
    fail "the user lp cannot reach $dir: cupsd could not run the jobs"
  fi
  cat >"$dir/cups-files.conf" <<CONF
ServerRoot $dir/root
RequestRoot $dir/spool
CacheDir $dir/cache
StateDir $dir/state
TempDir $dir/tmp
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
Printcap $dir/state/printcap
User lp
Group lp
SystemGroup root
CONF
  # Only the socket; every operation allowed to every local user; each
  # finished job logged with its queue, title and format.
  cat >"$dir/root/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel info
Browsing No
WebInterface No
DefaultShared No
PreserveJobHistory Yes
PageLogFormat %p %j %{job-name} %{document-format-supplied}
<Policy default>
  JobPrivateAccess all
  JobPrivateValues none
  SubscriptionPrivateAccess all
  SubscriptionPrivateValues none
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  env -u CUPS_SERVER -u CUPS_SERVERROOT setpriv --pdeathsig TERM -- \
    cupsd -f -c "$dir/root/cupsd.conf" -s "$dir/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  E2E_SPOOLER_PID=$!
  export CUPS_SERVER="$dir/cups.sock" CUPS_SERVERROOT="$dir/client" HOME="$dir/home"
  unset PRINTER LPDEST
  poll_until "$E2E_TIMEOUT" "cupsd did not start: $(cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null)" \
    spooler_answers
}
spooler_answers() { lpstat -r >/dev/null 2>&1; }

# stop_spooler: cupsd ends (the socket stays behind, answered by nobody).
stop_spooler() {
  [[ -n $E2E_SPOOLER_PID ]] || return 0
  kill "$E2E_SPOOLER_PID" 2>/dev/null || true
  kill -CONT "$E2E_SPOOLER_PID" 2>/dev/null || true  # a frozen cupsd ends too
  wait "$E2E_SPOOLER_PID" 2>/dev/null || true
  E2E_SPOOLER_PID=""
}

# add_queue <name>: a raw queue whose device is a new network printer,
# which keeps what it receives in $E2E_SPOOLER/<name>/job-1, job-2, ...
add_queue() {
  local name=$1 printer=$E2E_SPOOLER/$1
  mkdir -p "$printer"
  chmod 777 "$printer"
  # A network printer that ends when the test script does.
  "$E2E_BUILD/kvdemo_raw_printer" "$printer" &
  E2E_PRINTERS+=($!)
  poll_until "$E2E_TIMEOUT" "the network printer for $name did not start" test -s "$printer/port"
  lpadmin -p "$name" -E -v "socket://127.0.0.1:$(cat "$printer/port")" || fail "lpadmin could not add $name"
}
E2E_PRINTERS=()

# printed_job <queue> <n>: the bytes of the n-th job the queue's printer
# received, once it has them all.
printed_job() {
  poll_until "$E2E_TIMEOUT" "job $2 never reached the printer of $1" test -e "$E2E_SPOOLER/$1/job-$2"
  cat "$E2E_SPOOLER/$1/job-$2"
}

# jobs_printed <queue>: how many jobs its printer has received.
jobs_printed() { find "$E2E_SPOOLER/$1" -name 'job-*' ! -name '*.part' | wc -l; }

# page_log_has <queue>: the page log has a finished job of the queue.
page_log_has() { grep -q "^$1 " "$E2E_SPOOLER/log/page_log" 2>/dev/null; }

# page_log_line <job id>: the page log's line for the job: queue, id, title, format.
page_log_line() { grep -E "^[^ ]+ $1 " "$E2E_SPOOLER/log/page_log" | head -1; }

spooler_cleanup() {
  stop_spooler
  local pid
  for pid in "${E2E_PRINTERS[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${E2E_PRINTERS[@]}"; do wait "$pid" 2>/dev/null || true; done
}
E2E_CLEANUPS+=(spooler_cleanup)
