# The command line at a shell prompt in tmux:
# - --help prints the usage on standard output and --version the project's
#   version, both with status 0, also into a pipe;
# - an unknown option, an option without its value, or an argument: one line
#   naming it and --help, status 2;
# - TERM unset or dumb, or standard output not a terminal: one line on
#   standard error, status 2;
# each of these before anything is drawn: the screen and the terminal's
# modes stay as they were. Keys from a pipe still work.
# - --settings FILE reads the settings from that file, from any folder; a
#   missing one is named without the hint to use --settings.
source "$(dirname "$0")/lib.sh"

start_sample_session
version=$(sed -n 's/^project(kvdemo VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")
[[ -n $version ]] || fail "no version in CMakeLists.txt"

# at_prompt <command>: runs the command at the prompt on a cleared screen;
# prints its exit status once the shell is back.
at_prompt() {
  send_keys C-l
  forget_status
  rm -f "$E2E_WORK/out" "$E2E_WORK/err"
  type_text "$1"
  send_keys Enter
  exit_status
}

# untouched <command>: after the command the screen holds only its line and
# the next prompt, and the terminal's modes are as before.
untouched() {
  [[ $(screen_line 1) == "\$ $1" ]] || fail "$1: the command line is gone: $(screen_line 1)"
  wait_until "the next prompt" rows_are 2 "\$"
  local row
  for ((row = 3; row <= 25; row++)); do
    [[ -z $(screen_line $row) ]] || fail "$1: something was drawn on row $row: $(screen_line $row)"
  done
  expect_terminal_restored "$modes_before"
}

# --- Help and version ---------------------------------------------------------
[[ $(at_prompt "./kvdemo --help >out 2>err") == 0 ]] || fail "--help: status not 0"
head -1 "$E2E_WORK/out" | grep -qx "Usage: kvdemo \[--settings FILE\] \[--printer DEST\] \[--colours WHICH\]" ||
  fail "--help: $(head -1 "$E2E_WORK/out")"
for option in --settings --printer --colours --help --version; do
  grep -q -- "^  $option" "$E2E_WORK/out" || fail "--help does not describe $option"
done
[[ ! -s $E2E_WORK/err ]] || fail "--help wrote on standard error: $(cat "$E2E_WORK/err")"
[[ $(at_prompt "./kvdemo --help | cat >out") == 0 ]] || fail "--help into a pipe: status not 0"
grep -q "^Usage: kvdemo" "$E2E_WORK/out" || fail "--help into a pipe printed nothing"
[[ $(at_prompt "./kvdemo --version >out 2>err") == 0 ]] || fail "--version: status not 0"
[[ $(cat "$E2E_WORK/out") == "kvdemo $version (the demonstration of KELVARIN version 5.0)" ]] ||
  fail "--version: $(cat "$E2E_WORK/out")"
# On the terminal itself, the help is plain lines below the prompt.
[[ $(at_prompt "./kvdemo --version") == 0 ]] || fail "--version on the terminal: status not 0"
[[ $(screen_line 2) == "kvdemo $version (the demonstration of KELVARIN version 5.0)" && $(screen_line 3) == "\$" ]] ||
  fail "--version on the terminal: $(screen)"

# --- Refused before anything is drawn --------------------------------------------
# refused <command> <line on standard error>
refused() {
  local status
  status=$(at_prompt "$1 2>err")
  [[ $status == 2 ]] || fail "$1: status $status, not 2"
  [[ $(cat "$E2E_WORK/err") == "$2" ]] || fail "$1: standard error: $(cat "$E2E_WORK/err")"
  untouched "$1 2>err"
}
refused "./kvdemo --colour red" "kvdemo: unknown option '--colour'; try 'kvdemo --help'"
refused "./kvdemo --settings" "kvdemo: option --settings needs a value (FILE); try 'kvdemo --help'"
refused "./kvdemo --printer" "kvdemo: option --printer needs a value (DEST); try 'kvdemo --help'"
refused "./kvdemo CLRVALUE" "kvdemo: unexpected argument 'CLRVALUE'; try 'kvdemo --help'"
refused "./kvdemo --colours=24bit" \
  "kvdemo: option --colours takes auto|pc|truecolor|256|16, not '24bit'; try 'kvdemo --help'"
refused "KVDEMO_COLOURS=lots ./kvdemo" "kvdemo: KVDEMO_COLOURS is 'lots'; it takes auto|pc|truecolor|256|16"
refused "env -u TERM ./kvdemo" "kvdemo: TERM is not set; a colour terminal of at least 80 x 25 is needed"
refused "TERM=dumb ./kvdemo" "kvdemo: TERM is dumb; a terminal that can move the cursor and show colours is needed"
# Output into a file or a pipe gets nothing at all, not a screen's escape sequences.
refused "./kvdemo >out" \
  "kvdemo: standard output is not a terminal; a colour terminal of at least 80 x 25 is needed"
[[ ! -s $E2E_WORK/out ]] || fail "output into a file got $(wc -c <"$E2E_WORK/out") bytes"
refused "(set -o pipefail; ./kvdemo | cat >out)" \
  "kvdemo: standard output is not a terminal; a colour terminal of at least 80 x 25 is needed"
[[ ! -s $E2E_WORK/out ]] || fail "output into a pipe got $(wc -c <"$E2E_WORK/out") bytes"

# --- Keys from a pipe ---------------------------------------------------------------
# The title screen and page 1 turned by the piped keys, ESC at the pause
# after page 2: the end, status 0.
[[ $(at_prompt "printf 'ab\\033' | ./kvdemo") == 0 ]] || fail "keys from a pipe: status not 0"
expect_terminal_restored "$modes_before"

# --- --settings ---------------------------------------------------------------------
mkdir -p "$E2E_WORK/elsewhere/deeper"
cp "$SOURCE_DIR/CLRVALUE" "$E2E_WORK/elsewhere/colours"
send_keys C-l
forget_status
type_text "cd elsewhere/deeper; ../../kvdemo --settings ../colours"
send_keys Enter
wait_for_text "To continue, press any key."
[[ $(cell_colours -t 12 33 45) == "97;44" ]] || fail "--settings: the version line in $(cell_colours -t 12 33 45)"
send_keys Escape
wait_for_text "Instructions"
send_keys C-c
[[ $(exit_status) == 130 ]] || fail "--settings: the run did not end on Ctrl+C"
# A named file that is missing: no hint, the folder named.
send_keys C-l
forget_status
type_text "../../kvdemo --settings nothing-here 2>err"
send_keys Enter
wait_for_text "Hit any key to return to system"
press_until_end x
[[ $(exit_status) == 1 ]] || fail "--settings with a missing file: status $(exit_status)"
[[ $(cat "$E2E_WORK/elsewhere/deeper/err") == \
  "kvdemo: nothing-here: no such file in the current directory ($(realpath "$E2E_WORK/elsewhere/deeper"))" ]] ||
  fail "--settings with a missing file: $(cat "$E2E_WORK/elsewhere/deeper/err")"
# Without keys the report's key wait cannot end: the cause comes first, then
# the end of standard input.
[[ $(at_prompt "../../kvdemo --settings nothing-here </dev/null 2>err") == 1 ]] ||
  fail "the report without keys: status not 1"
[[ $(cat "$E2E_WORK/elsewhere/deeper/err") == \
  "kvdemo: nothing-here: no such file in the current directory ($(realpath "$E2E_WORK/elsewhere/deeper"))
kvdemo: standard input ended while waiting for a key" ]] || fail "the report without keys: $(cat "$E2E_WORK/elsewhere/deeper/err")"
expect_terminal_restored "$modes_before"
expect_colours_reset
echo "PASS $E2E_NAME"
