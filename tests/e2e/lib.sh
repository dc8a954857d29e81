# Shared helpers for the end-to-end tests: the real kvdemo in a tmux pane of
# exactly 80 x 25, with a shell prompt above it, as a user would run it.
#
# A test script is run as: bash test_x.sh <path-to-kvdemo> <source-dir>
# and sources this file first. Every test gets its own tmux server (a private
# socket, kept in the scratch directory) and its own scratch directory; both
# go away when the script exits, whatever way it exits.

set -euo pipefail

KVDEMO=$(realpath "${1:?path to kvdemo}")
SOURCE_DIR=$(realpath "${2:?source directory}")
E2E_NAME=$(basename "$0" .sh)
E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kvdemo-e2e.XXXXXX")
E2E_SOCKET="kvdemo-e2e-$$"
# tmux keeps its server's socket under TMUX_TMPDIR: in the scratch directory,
# it goes with it.
export TMUX_TMPDIR=$E2E_WORK
# The programs look for CLRVALUE in the user's configuration folder too: a
# folder of the test's own, empty unless a test puts a file there.
export XDG_CONFIG_HOME=$E2E_WORK/config
E2E_TARGET="e2e:0.0"
E2E_TIMEOUT=${E2E_TIMEOUT:-10}

tm() { tmux -L "$E2E_SOCKET" -f "$E2E_WORK/tmux.conf" "$@"; }

# Commands the cleanup runs first (a test's own services add theirs).
E2E_CLEANUPS=()
e2e_cleanup() {
  local cleanup
  for cleanup in "${E2E_CLEANUPS[@]}"; do "$cleanup" || true; done
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$E2E_WORK" 2>/dev/null || { sleep 0.5; rm -rf "$E2E_WORK"; }
}
trap e2e_cleanup EXIT

fail() {
  echo "FAIL ($E2E_NAME): $*" >&2
  if tm has-session -t e2e >/dev/null 2>&1; then
    echo "---- screen ----" >&2
    tm capture-pane -p -t "$E2E_TARGET" >&2 || true
    echo "----------------" >&2
  fi
  exit 1
}

# start_session <directory>: a shell with the prompt "$ " in that directory,
# the programs reachable as ./kvdemo and ./kelvarin, no status line, exactly
# 80 x 25.
# The programs draw in the 16 standard colours there (KVDEMO_COLOURS=16,
# COLORTERM unset), the colours the tests name as SGR numbers; left to
# themselves in tmux, which answers none of their questions about colour
# but has 256 colours, they would draw in the 256-colour set
# (test_colour_modes.sh).
start_session() {
  local dir=$1
  ln -sf "$KVDEMO" "$dir/kvdemo"
  ln -sf "$KELVARIN" "$dir/kelvarin"
  cat >"$E2E_WORK/tmux.conf" <<'CONF'
set -g status off
set -g default-terminal "tmux-256color"
set -g history-limit 100
CONF
  cat >"$E2E_WORK/bashrc" <<RC
PS1='$ '
PROMPT_COMMAND='echo \$? >"$E2E_WORK/rc.new"; mv -f "$E2E_WORK/rc.new" "$E2E_WORK/rc"'
RC
  tm new-session -d -s e2e -x 80 -y 25 -c "$dir" \
    "env -u COLORTERM KVDEMO_COLOURS=16 bash --noprofile --rcfile '$E2E_WORK/bashrc' -i"
  wait_for_text '$'
  local size
  size=$(tm display-message -p -t "$E2E_TARGET" '#{pane_width}x#{pane_height}')
  [[ $size == 80x25 ]] || fail "pane is $size, not 80x25"
  E2E_TTY=$(tm display-message -p -t "$E2E_TARGET" '#{pane_tty}')
}

send_keys() { tm send-keys -t "$E2E_TARGET" "$@"; }
# Literal text, no key names.
type_text() { tm send-keys -t "$E2E_TARGET" -l "$1"; }

# screen [-e]: the pane's 25 lines (with -e, colours as escape sequences).
screen() { tm capture-pane -p -t "$E2E_TARGET" "$@"; }

# screen_line <n>: line n (1-25) of the pane, trailing blanks removed.
screen_line() { screen | sed -n "${1}p" | sed 's/ *$//'; }

# poll_until <seconds> <failure> <command...>: runs the command every tenth
# of a second until it succeeds; after that many seconds the test fails with
# the message.
poll_until() {
  local limit=$1 failure=$2 waited=0
  shift 2
  until "$@"; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < limit * 10)) || fail "$failure"
  done
}

# screen_has <text>: the text is on the screen.
screen_has() { screen | grep -qF -- "$1"; }

# wait_for_text <text> [seconds]: until the text is on the screen.
wait_for_text() { poll_until "${2:-$E2E_TIMEOUT}" "timed out waiting for: $1" screen_has "$1"; }

# line_of <text>: the first screen line (1-25) holding the text, or nothing.
line_of() { screen | grep -nF -- "$1" | head -1 | cut -d: -f1; }

# The terminal modes of the pane's tty, as stty prints them for saving.
tty_modes() { stty -g -F "$E2E_TTY"; }

# pane_flag <name>: a tmux pane flag (cursor_flag, wrap_flag, alternate_on ...).
pane_flag() { tm display-message -p -t "$E2E_TARGET" "#{$1}"; }

# forget_status: the shell has shown its prompt and noted the status of the
# last command; forget it, so that exit_status waits for the next one.
forget_status() {
  poll_until "$E2E_TIMEOUT" "the shell showed no prompt" status_noted
  rm -f "$E2E_WORK/rc"
}

# status_noted: the shell has noted the status of the last command.
status_noted() { [[ -s $E2E_WORK/rc ]]; }

# run_kvdemo [redirections]: types "./kvdemo" (and the redirections) at the
# prompt. The shell notes each command's exit status in $E2E_WORK/rc before
# its next prompt, also when a signal ended the program or it was stopped.
run_kvdemo() {
  forget_status
  type_text "./kvdemo${1:+ $1}"
  send_keys Enter
}

# start_sample_session: a session in the scratch directory with the sample
# CLRVALUE beside ./kvdemo; the terminal's modes before any run are kept in
# $modes_before. start_sample_run [redirections]: the same, then ./kvdemo
# started at the prompt.
start_sample_session() {
  cp "$SOURCE_DIR/CLRVALUE" "$E2E_WORK/"
  start_session "$E2E_WORK"
  modes_before=$(tty_modes)
}
start_sample_run() {
  start_sample_session
  run_kvdemo "$@"
}

# kvdemo_pid: the running kvdemo, the child of the pane's shell.
kvdemo_pid() {
  local shell_pid pid=""
  shell_pid=$(tm display-message -p -t "$E2E_TARGET" '#{pane_pid}')
  poll_until "$E2E_TIMEOUT" "kvdemo did not start" shell_child
  echo "$pid"
}
# shell_child: puts the first child of $shell_pid into $pid (kvdemo_pid's),
# true if there is one.
shell_child() {
  pid=$(ps -o pid= --ppid "$shell_pid" | head -1 | tr -d ' ')
  [[ -n $pid ]]
}

# exit_status: waits for the program to end and prints its exit status.
# Programs built with the sanitizers end with the status E2E_SANITIZED (set
# by the test command) after a report: the test fails on it, whatever it
# expected.
exit_status() {
  poll_until "$E2E_TIMEOUT" "kvdemo did not end" status_noted
  if [[ -n ${E2E_SANITIZED:-} && $(cat "$E2E_WORK/rc") == "$E2E_SANITIZED" ]]; then
    fail "a sanitizer reported (status $E2E_SANITIZED; the report is on the screen)"
  fi
  cat "$E2E_WORK/rc"
}

# memory_limited: the prefix that runs a command in 32 MB of address space.
# Empty for the programs built with AddressSanitizer (E2E_SANITIZED set),
# which reserve far more address space than any limit lets through; the
# plain build's run checks the limit.
if [[ -n ${E2E_SANITIZED:-} ]]; then
  memory_limited=""
else
  memory_limited="prlimit --as=33554432 --"
fi

# expect_terminal_restored <modes before>: the tty modes, the cursor shown and
# autowrap on, as before the program ran. For a moment after the shell has
# noted the status they can still be in flux (its line editor takes the
# tty's modes when it reads again, and tmux reads the last bytes in its own
# time), so they have two seconds to come right; a terminal left wrong stays
# wrong.
expect_terminal_restored() {
  local waited=0
  until terminal_restored "$1"; do
    sleep 0.1
    waited=$((waited + 1))
    ((waited < 20)) || fail "$not_restored"
  done
}
# terminal_restored <modes before>: what expect_terminal_restored checks, at
# once; what is wrong in not_restored.
terminal_restored() {
  local modes
  modes=$(tty_modes)
  not_restored=""
  if [[ $modes != "$1" ]]; then
    not_restored="stty settings changed: $modes (was $1)"
  elif [[ $(pane_flag cursor_flag) != 1 ]]; then
    not_restored="cursor left hidden"
  elif [[ $(pane_flag wrap_flag) != 1 ]]; then
    not_restored="autowrap left off"
  elif [[ $(pane_flag alternate_on) != 0 ]]; then
    not_restored="alternate screen left on"
  fi
  [[ -z $not_restored ]]
}

# expect_end <status> [what]: the program ends with that exit status and
# leaves the terminal as it was before it ran ($modes_before).
expect_end() {
  local status
  status=$(exit_status)
  [[ $status == "$1" ]] || fail "exit status $status, not $1${2:+, $2}"
  expect_terminal_restored "$modes_before"
}

# suspend_and_resume: Ctrl+Z stops the program with the terminal as before
# it ran ($modes_before); then fg continues it.
suspend_and_resume() {
  send_keys C-z
  wait_for_text "Stopped"
  forget_status  # the shell's note of the stop
  expect_terminal_restored "$modes_before"
  type_text "fg"
  send_keys Enter
}

# The terminal at the end: once the program has drawn its screen, every
# ending puts the cursor at the start of the line below the picture's 25
# rows. A window of 25 rows has no such line, so that line end scrolls the
# picture up by one: its row r then stands on row r - 1, and the shell's
# prompt on row 25.
# picture_above_prompt <screen> [lines]: the rows of that screen (as
# captured while the program ran) stand one row higher now, and higher by
# as many lines again as the shell wrote below them (its "Terminated" after
# a SIGTERM), with its prompt "$" on row 25.
picture_above_prompt() {
  local up=$((1 + ${2:-0}))
  [[ $(screen | sed -n "1,$((25 - up))p") == "$(sed -n "$((1 + up)),25p" <<<"$1")" ]] && [[ $(screen_line 25) == '$'* ]]
}
# expect_picture_above_prompt <screen> <what> [lines]: waits for that, else fails.
expect_picture_above_prompt() {
  local waited=0 up=$((1 + ${3:-0}))
  until picture_above_prompt "$1" "${3:-0}"; do
    sleep 0.1
    waited=$((waited + 1))
    if ((waited >= E2E_TIMEOUT * 10)); then
      diff <(sed -n "$((1 + up)),25p" <<<"$1") <(screen | sed -n "1,$((25 - up))p") >&2 || true
      fail "$2: the picture is not whole $up row(s) up with the prompt below it (diff: expected < > shown)"
    fi
  done
}

# expect_colours_reset: text typed at the prompt now shows in the terminal's
# own colours (tmux marks default colours as SGR 39 and 49).
expect_colours_reset() {
  type_text "echo plain-colours-check"
  local line before_text sequence
  poll_until "$E2E_TIMEOUT" "typed text did not appear" screen_has "echo plain-colours-check"
  line=$(screen -e | grep -F "echo plain-colours-check" | head -1)
  before_text=${line%%echo plain-colours-check*}
  while [[ $before_text =~ $'\e'\[([0-9\;]*)m(.*) ]]; do
    sequence=${BASH_REMATCH[1]}
    before_text=${BASH_REMATCH[2]}
    local parameter
    for parameter in ${sequence//;/ }; do
      [[ $parameter == 0 || $parameter == 39 || $parameter == 49 ]] ||
        fail "colours still in force at the prompt: $(printf %q "$line")"
    done
  done
  send_keys C-u
}

# ---------------------------------------------------------------------------
# Faults and load: the build tree, the printer, whole runs.
# ---------------------------------------------------------------------------

# The build directory (the third argument), which holds the test tools and
# the loan program, kelvarin, built beside kvdemo.
E2E_BUILD=$(realpath "${3:-$(dirname "$KVDEMO")}")
KELVARIN="$E2E_BUILD/kelvarin"

# settings_places <program> <directory>: the places that program, run in
# that directory without --settings, looks for CLRVALUE in, as its cause
# line names them: the directory, the configuration folder, the data folder
# beside the program and that of the prefix the build installs to (one of
# the two left out where they are the same).
settings_places() {
  local bindir beside prefix
  bindir=$(dirname "$(realpath "$1")")
  beside=$(dirname "$bindir")/share/kvdemo
  prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$E2E_BUILD/CMakeCache.txt")/share/kvdemo
  printf 'the current directory (%s), %s/kvdemo' "$(realpath "$2")" "$XDG_CONFIG_HOME"
  if [[ $beside == "$prefix" ]]; then
    printf ' or %s' "$prefix"
  else
    printf ', %s or %s' "$beside" "$prefix"
  fi
}
# The printer of start_printer_session: a file that ./kvdemo --printer ./lp0
# makes in the session's directory.
E2E_PRINTER="$E2E_WORK/lp0"

# start_printer_session: a sample session; the printer file is not there yet.
start_printer_session() {
  rm -f "$E2E_PRINTER"
  start_sample_session
}

# The key waits of a whole run, as kvdemo_screenshot (built beside the
# program) derives them from the program's own pages and tables: the title
# screen, every page pause, example prompt and table page, the order-form
# question, and the printer prompt when the answer prints the form.
E2E_SCREENSHOT="$E2E_BUILD/tools/kvdemo_screenshot"
# run_waits [answer]: their labels, one a line ("title screen", "page 1",
# "example 1 prompt", "table 1 page 1", "table 1 close", ..., "order
# question", "printer prompt").
run_waits() { "$E2E_SCREENSHOT" --waits "$@"; }
# whole_run_keys <answer> [other]: one key for each wait of a whole run, one
# character each: the answer at the order-form question, the other key
# (default x) at every other wait.
whole_run_keys() { "$E2E_SCREENSHOT" --keys "$1" "${2:-x}"; }
# keys_before <label> [other]: the other key (default x) for every wait of
# a whole run before the one labelled.
keys_before() {
  local label=$1 other=${2:-x} keys="" wait
  while IFS= read -r wait; do
    [[ $wait == "$label" ]] && { printf '%s' "$keys"; return; }
    keys+=$other
  done < <(run_waits)
  fail "a whole run has no key wait \"$label\""
}

# expected_order_form: the printer's bytes for the order form, 20 lines each
# ended by carriage return and line feed, the last one a form feed (the
# fixture the unit tests compare with too).
expected_order_form() { cat "$SOURCE_DIR/tests/support/order_form.prn"; }

# fill_pipe <path>: a named pipe there that this script holds open for
# reading on descriptor 8 and never reads, its buffer full (4 KiB writes go
# in whole or not at all). Closing descriptor 8 (exec 8<&-) ends the reader.
fill_pipe() {
  rm -f "$1"
  mkfifo "$1"
  exec 8<>"$1"
  while dd if=/dev/zero of="$1" bs=4096 count=1 oflag=nonblock status=none 2>/dev/null; do :; done
}

# printing_run <command line>: the command line (a run of ./kvdemo, whose
# standard error it sends to stderr) at a cleared prompt, and every key of a
# whole run answered Y typed ahead.
printing_run() {
  send_keys C-l
  forget_status
  rm -f "$E2E_WORK/stderr"
  type_text "$1"
  send_keys Enter
  wait_for_text "To continue, press any key."
  type_text "$(whole_run_keys Y)"
}

# expect_printer_fault <message> <cause line>: the report for the message
# follows the printer prompt; a fresh key after the pause ends the program
# with status 1 and the terminal as it was; $E2E_WORK/stderr holds the
# cause line.
expect_printer_fault() {
  local message=$1 cause=$2 line
  wait_for_text "Hit any key to return to system"
  [[ $(screen_line 10) == "                     When printer is ready, press any key." ]] ||
    fail "$message: the printer prompt is not above the report: $(screen_line 10)"
  line=$(screen_line 12)
  [[ $line =~ $(report_line_like "$message") ]] || fail "report line for \"$message\": $line"
  press_until_end x
  expect_end 1 "after \"$message\""
  [[ $(cat "$E2E_WORK/stderr") == "$cause" ]] || fail "cause line: $(cat "$E2E_WORK/stderr") (not: $cause)"
}

# wait_until_gone <pid> [seconds]: until no such process is left.
wait_until_gone() {
  local limit=${2:-$E2E_TIMEOUT}
  poll_until "$limit" "process $1 still there after ${limit} s" process_gone "$1"
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# report_line_like <message>: the fatal error report's line for the message,
# as a regular expression.
report_line_like() {
  printf '^%s in module KVDEMO   at address [0-9A-F]{4}:[0-9A-F]{4}$' "$1"
}

# ---------------------------------------------------------------------------
# Screens cell by cell: text and colours at given columns, waits on them.
# ---------------------------------------------------------------------------

# screen_cut <row> <first col> <last col>: the characters of those cells,
# blanks included (the row padded to 80 columns).
screen_cut() {
  local line
  line=$(screen | sed -n "${1}p")
  printf -v line '%-80s' "$line"
  printf '%s\n' "${line:$(($2 - 1)):$(($3 - $2 + 1))}"
}

# cell_colours <row> <first col> <last col>: the colours of those cells as
# tmux reports them, "<fg>;<bg>" with SGR numbers (39 and 49 the defaults,
# ";5" added when blinking), one line for each different pair in the order
# met. Cells that were only cleared, never written, are not reported by
# tmux; if any of the range is such, a last line says "unwritten". With -t
# first, only the cells that show a character (not a blank) count.
cell_colours() {
  local text_only=0
  [[ $1 == -t ]] && { text_only=1; shift; }
  screen -e -N | LC_ALL=C awk -v row="$1" -v from="$2" -v to="$3" -v text_only="$text_only" '
    function apply(params,   n, p, i, v, c) {
      n = split(params, p, ";")
      if (n == 0) { n = 1; p[1] = 0 }
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) { fg = 39; bg = 49; blink = 0 }
        else if (v == 5) blink = 1
        else if (v == 25) blink = 0
        else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97) || v == 39) fg = v
        else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107) || v == 49) bg = v
        else if (v == 38 || v == 48) {
          if (p[i + 1] == 5) { c = v ":5:" p[i + 2]; i += 2 }
          else { c = v ":2:" p[i + 2] ":" p[i + 3] ":" p[i + 4]; i += 4 }
          if (v == 38) fg = c; else bg = c
        }
      }
    }
    BEGIN { fg = 39; bg = 49; blink = 0 }
    {
      col = 0; rest = $0
      while (rest != "") {
        if (match(rest, /^\033\[[0-9;:]*[A-Za-z]/)) {
          if (substr(rest, RLENGTH, 1) == "m") apply(substr(rest, 3, RLENGTH - 3))
          rest = substr(rest, RLENGTH + 1)
          continue
        }
        # A UTF-8 continuation byte belongs to the character before it.
        ch = substr(rest, 1, 1)
        if (ch >= "\200" && ch < "\300") { rest = substr(rest, 2); continue }
        col++
        if (NR == row && col >= from && col <= to && !(text_only && ch == " ")) {
          state = fg ";" bg (blink ? ";5" : "")
          if (!(state in seen)) { seen[state] = 1; order[++k] = state }
        }
        rest = substr(rest, 2)
      }
      if (NR == row && col < to) unwritten = 1
    }
    END { for (i = 1; i <= k; i++) print order[i]; if (unwritten) print "unwritten" }'
}

# wait_until <what> <command...>: until the command succeeds, at most
# $E2E_TIMEOUT seconds.
wait_until() {
  local what=$1
  shift
  poll_until "$E2E_TIMEOUT" "timed out waiting for $what" "$@"
}

# rows_are <first row> <rows>: the screen's rows from <first row> on are
# the given lines (trailing blanks removed on both sides). wait_for_rows
# <first row> takes the lines on standard input, waits until they are on
# the screen, and shows the difference when they never come.
rows_are() {
  local expected=$2
  [[ $(screen | sed -n "$1,$(($1 + $(printf '%s\n' "$expected" | wc -l) - 1))p" | sed 's/ *$//') == \
     "$(printf '%s\n' "$expected" | sed 's/ *$//')" ]]
}
wait_for_rows() {
  local first=$1 expected waited=0
  expected=$(cat)
  until rows_are "$first" "$expected"; do
    sleep 0.1
    waited=$((waited + 1))
    if ((waited >= E2E_TIMEOUT * 10)); then
      diff <(printf '%s\n' "$expected") \
        <(screen | sed -n "$first,$((first + $(printf '%s\n' "$expected" | wc -l) - 1))p" | sed 's/ *$//') >&2 || true
      fail "rows from $first never matched (diff: expected < > shown)"
    fi
  done
}

# press_until_end <key>: the program ends on a fresh key after a pause that
# discards keys; send the key once a second until it has ended.
press_until_end() {
  local tries=0 waited
  until [[ -s $E2E_WORK/rc ]]; do
    send_keys "$1"
    waited=0
    while [[ ! -s $E2E_WORK/rc ]] && ((waited < 10)); do sleep 0.1; waited=$((waited + 1)); done
    tries=$((tries + 1))
    ((tries < E2E_TIMEOUT)) || fail "the program did not end on $1"
  done
}

# panels: the text rows 6 to 17 of the demonstration's two panels, one
# character a row, "T" where the row holds text and "." where it is blank:
# the left panel (columns 11-37), a blank, the right panel (columns 42-68).
panels() {
  local line left="" right=""
  while IFS= read -r line; do
    printf -v line '%-80s' "$line"
    [[ ${line:10:27} == *[^\ ]* ]] && left+=T || left+=.
    [[ ${line:41:27} == *[^\ ]* ]] && right+=T || right+=.
  done < <(screen | sed -n '6,17p')
  echo "$left $right"
}
# panels_are <left> <right>: the panels show text on those rows.
panels_are() { [[ $(panels) == "$1 $2" ]]; }

# visible_screen: the pane cell by cell as a viewer sees it: each of the 25
# rows as 80 cells of character, foreground, background and blink/bold/
# reverse, one cell a line. The foreground of a blank does not show and is
# left out, and a row's end that the capture trims is blank in the
# terminal's own colours. Two screens that look the same compare equal.
visible_screen() {
  screen -e | awk -v rows="$(tm display-message -p -t "$E2E_TARGET" '#{pane_height}')" \
    -v columns="$(tm display-message -p -t "$E2E_TARGET" '#{pane_width}')" '
    function reset() { fg = "d"; bg = "d"; bold = 0; blink = 0; rev = 0 }
    function sgr(list,   p, n, i, v) {
      if (list == "") list = "0"
      n = split(list, p, ";")
      for (i = 1; i <= n; i++) {
        v = p[i] + 0
        if (v == 0) reset()
        else if (v == 1) bold = 1
        else if (v == 22) bold = 0
        else if (v == 5) blink = 1
        else if (v == 25) blink = 0
        else if (v == 7) rev = 1
        else if (v == 27) rev = 0
        else if (v == 39) fg = "d"
        else if (v == 49) bg = "d"
        else if ((v >= 30 && v <= 37) || (v >= 90 && v <= 97)) fg = v
        else if ((v >= 40 && v <= 47) || (v >= 100 && v <= 107)) bg = v
        else if (v == 38 || v == 48) {
          if (p[i + 1] == 5) { c = p[i + 1] ";" p[i + 2]; i += 2 }
          else { c = p[i + 1] ";" p[i + 2] ";" p[i + 3] ";" p[i + 4]; i += 4 }
          if (v == 38) fg = c; else bg = c
        }
      }
    }
    function cell(ch,   f, b) {
      f = rev ? bg : fg; b = rev ? fg : bg
      if (ch == " ") printf "[ ] bg %s\n", b
      else printf "[%s] fg %s bg %s%s%s\n", ch, f, b, bold ? " bold" : "", blink ? " blink" : ""
    }
    BEGIN { reset(); esc = sprintf("%c", 27) }
    {
      count = 0; line = $0
      while (length(line) > 0) {
        if (substr(line, 1, 2) == esc "[") {
          end = index(line, "m")
          sgr(substr(line, 3, end - 3))
          line = substr(line, end + 1)
        } else {
          cell(substr(line, 1, 1)); count++
          line = substr(line, 2)
        }
      }
      for (; count < columns; count++) printf "[ ] bg d\n"
      printed++
    }
    END { for (; printed < rows; printed++) for (count = 0; count < columns; count++) printf "[ ] bg d\n" }'
}
