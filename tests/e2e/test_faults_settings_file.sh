# Settings files that cannot be read as settings: a directory, a file nobody
# may read, a named pipe that nobody writes, 100 MB of blanks, and files of
# random bytes each end in one clear report line and the key wait, status 1
# and one line on standard error naming the cause (or, for random values
# that happen to be colours, the title screen), never a hang or a crash. 100 MB of values reads the first 24 and shows the
# title screen. The program runs with 32 MB of address space: it never holds
# a large file in memory.
source "$(dirname "$0")/lib.sh"

chmod 755 "$E2E_WORK"  # the unreadable case runs as another user
start_session "$E2E_WORK"
modes_before=$(tty_modes)
settings="$E2E_WORK/CLRVALUE"

# start_with <prefix>: the program started after a cleared screen, with a
# prefix such as another user or a memory limit before ./kvdemo.
start_with() {
  send_keys C-l
  forget_status
  type_text "${1:+$1 }./kvdemo 2>stderr"
  send_keys Enter
}

# expect_report <message> [cause line]: the report line for the message is
# on the screen; a fresh key after the pause ends the program with status 1,
# and standard error holds the cause line.
expect_report() {
  local message=$1 cause=${2:-} line
  wait_for_text "Hit any key to return to system"
  line=$(screen | grep -F " in module KVDEMO" | head -1 | sed 's/ *$//')
  [[ $line =~ $(report_line_like "$message") ]] || fail "report for \"$message\": $line"
  press_until_end x
  expect_end 1 "after the report of \"$message\""
  [[ $(wc -l <"$E2E_WORK/stderr") == 1 ]] || fail "not one line on standard error: $(cat "$E2E_WORK/stderr")"
  if [[ -n $cause ]]; then
    [[ $(cat "$E2E_WORK/stderr") == "$cause" ]] || fail "cause line: $(cat "$E2E_WORK/stderr") (not: $cause)"
  else
    grep -qE '^kvdemo: CLRVALUE: ' "$E2E_WORK/stderr" || fail "cause line: $(cat "$E2E_WORK/stderr")"
  fi
}

limited=$memory_limited

# --- A directory -------------------------------------------------------------
mkdir "$settings"
start_with ""
expect_report "Path/File access error" "kvdemo: CLRVALUE: is a directory, not a file"
rmdir "$settings"

# --- A file that may not be read ---------------------------------------------
cp "$SOURCE_DIR/CLRVALUE" "$settings"
chmod 000 "$settings"
if [[ $(id -u) == 0 ]]; then
  # The build tree may lie where that user cannot reach: a copy of the program.
  rm -f "$E2E_WORK/kvdemo"
  cp "$KVDEMO" "$E2E_WORK/kvdemo"
  start_with "setpriv --reuid=65534 --regid=65534 --clear-groups"
else
  start_with ""
fi
expect_report "Path/File access error" "kvdemo: CLRVALUE: permission denied"
rm -f "$settings"

# --- A named pipe with nothing writing ---------------------------------------
mkfifo "$settings"
start_with ""
expect_report "Input past end of file" "kvdemo: CLRVALUE: the file ends before value 1"
rm -f "$settings"

# --- 100 MB of blanks: no value in it ------------------------------------------
head -c 100000000 /dev/zero | tr '\0' ' ' >"$settings"
start_with "$limited"
expect_report "Input past end of file" "kvdemo: CLRVALUE: the file ends before value 1"

# --- 100 MB of values: the first 24 are read, the rest ignored -----------------
values=$(printf '7, %.0s' {1..1000})
{ yes "$values" || true; } | head -c 100000000 >"$settings"  # yes ends by SIGPIPE
start_with "$limited"
wait_for_text "To continue, press any key."
send_keys x
wait_for_text "Instructions"
send_keys C-c
[[ $(exit_status) == 130 ]] || fail "exit status $(exit_status) after Ctrl+C"
rm -f "$settings"

# --- Random bytes ------------------------------------------------------------
# Both families give the same bytes for the same seed on every run.
# random_bytes <seed> <count>: any byte at all; a Ctrl+Z soon ends the file.
random_bytes() {
  local seed=$1 count=$2 out="" byte i
  for ((i = 0; i < count; i++)); do
    seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
    printf -v byte '\\%03o' $(((seed >> 16) & 255))
    out+=$byte
  done
  printf "$out"
}
# numberish_bytes <seed> <count>: pieces of numbers, separators and line ends
# at random, so that some files hold 24 values, some too large a value and
# some a value that is no colour.
numberish_bytes() {
  local seed=$1 count=$2 out="" i
  local -a pieces=(0 1 2 3 4 5 6 7 8 9 1 2 3 9 9 9 "," "," " " " " $'\r' $'\n' $'\r\n' - + . E D "&H" "&O" A F x $'\t')
  for ((i = 0; i < count; i++)); do
    seed=$(((seed * 1103515245 + 12345) & 0x7fffffff))
    out+=${pieces[$(((seed >> 16) % ${#pieces[@]}))]}
  done
  printf '%s' "$out"
}

report_or_title() { screen | grep -qF -e "Hit any key to return to system" -e "To continue, press any key."; }
for file in "random_bytes 1 4096" "random_bytes 2 4096" "random_bytes 3 4096" \
  "numberish_bytes 1 300" "numberish_bytes 5 300" "numberish_bytes 8 300" "numberish_bytes 13 300"; do
  $file >"$settings"
  start_with ""
  # Either a report of what is wrong with the values, or, if the 24 values
  # read happen to be colours, the title screen.
  poll_until "$E2E_TIMEOUT" "$file: neither a report nor the title" report_or_title
  if screen | grep -qF "Hit any key to return to system"; then
    line=$(screen | grep -F " in module KVDEMO" | head -1 | sed 's/ *$//')
    message=${line%% in module KVDEMO*}
    case $message in
      "Input past end of file" | "Overflow" | "Illegal function call") expect_report "$message" ;;
      *) fail "$file: report \"$line\"" ;;
    esac
  else
    send_keys C-c
    [[ $(exit_status) == 130 ]] || fail "$file: exit status $(exit_status)"
  fi
done
rm -f "$settings"
expect_colours_reset
echo "PASS $E2E_NAME"
