# Connecting to a print spooler that does not take the connection (a
# spooler on another machine that has gone quiet: here a port on the
# loopback address whose queue of connections is full, so that the kernel
# drops the program's) waits up to 10 s, and that wait answers Ctrl+C and
# SIGTERM at once, as every other wait does, with the terminal given back
# and the signal's status. Ctrl+Z suspends it; after fg the connect goes on
# and, after the rest of its 10 s, ends in "Device unavailable".
source "$(dirname "$0")/lib.sh"

listener=""
pid=""
stop_listener() { [[ -z $listener ]] || kill "$listener" 2>/dev/null || true; }
E2E_CLEANUPS+=(stop_listener)
# A program that does not answer would wait out its 10 s: it goes at the end.
trap '[[ -z $pid ]] || kill -KILL "$pid" 2>/dev/null || true; e2e_cleanup' EXIT
perl -MSocket -e '
  socket(my $l, PF_INET, SOCK_STREAM, 0) or die "socket: $!";
  bind($l, pack_sockaddr_in(0, inet_aton("127.0.0.1"))) or die "bind: $!";
  listen($l, 0) or die "listen: $!";
  my ($port) = unpack_sockaddr_in(getsockname($l));
  my @queued;
  for (1 .. 4) {  # never accepted: they fill the queue
    socket(my $c, PF_INET, SOCK_STREAM, 0) or die "socket: $!";
    my $flags = fcntl($c, 3, 0);  # F_GETFL
    fcntl($c, 4, $flags | 04000);  # F_SETFL, O_NONBLOCK
    connect($c, pack_sockaddr_in($port, inet_aton("127.0.0.1")));
    push @queued, $c;
  }
  select(undef, undef, undef, 0.3);
  open(my $out, ">", "$ARGV[0].part") or die; print $out "$port\n"; close $out;
  rename("$ARGV[0].part", $ARGV[0]);
  sleep 600;' "$E2E_WORK/port" &
listener=$!
poll_until "$E2E_TIMEOUT" "the listener did not start" test -s "$E2E_WORK/port"
export CUPS_SERVER="127.0.0.1:$(cat "$E2E_WORK/port")" HOME="$E2E_WORK"
start_sample_session

# to_connect: a whole run answered Y; the key at the printer prompt starts
# the printing, which waits for the connection.
to_connect() {
  printing_run "./kvdemo 2>stderr"
  pid=$(kvdemo_pid)
  wait_for_text "When printer is ready, press any key."
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the program ended while connecting"
  ! screen_has "Hit any key" || fail "a report instead of the wait for the connection"
}

to_connect
send_keys C-c
wait_until_gone "$pid" 2
expect_end 130 "Ctrl+C while connecting"

to_connect
kill -TERM "$pid"
wait_until_gone "$pid" 2
expect_end 143 "SIGTERM while connecting"

to_connect
suspend_and_resume
wait_for_text "Hit any key to return to system" 20
expect_printer_fault "Device unavailable" "kvdemo: printer: no print spooler answers at 127.0.0.1"
pid=""
expect_colours_reset
echo "PASS $E2E_NAME"
