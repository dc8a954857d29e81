# The PC's colours in a real xterm under Xvfb, without COLORTERM, the
# program left to ask the terminal itself: xterm keeps 24-bit colour, so it
# gets truecolor; with --colours pc its palette is set to the PC's colours
# and given back. The title screen's pixels at the bands, the title box,
# the version and notice lines and the prompt are exactly the colours the
# sample settings ask for, in both; after the program ends (at its end, by
# ESC, by Ctrl+C, by SIGTERM) xterm's palette reads back (OSC 4) exactly as
# before, and nothing of the program's questions waits on the terminal's
# input.
source "$(dirname "$0")/lib.sh"

for tool in xterm Xvfb xdotool import python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (tools/install-deps installs it)"
done
HELPER="$(dirname "$(realpath "$0")")/xterm_colours.py"

# A display of its own.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$E2E_WORK/display" 2>"$E2E_WORK/xvfb.log" &
XVFB_PID=$!
stop_xvfb() { kill "$XVFB_PID" 2>/dev/null; }
E2E_CLEANUPS+=(stop_xvfb)
poll_until "$E2E_TIMEOUT" "Xvfb did not start: $(cat "$E2E_WORK/xvfb.log")" test -s "$E2E_WORK/display"
export DISPLAY=":$(cat "$E2E_WORK/display")"
unset COLORTERM KVDEMO_COLOURS

# run_in_xterm <name> <arguments...>: ./kvdemo with the arguments in a new
# xterm of 80 x 25 cells of the built-in font, in $E2E_WORK/<name>, with the
# palette read before and after it (before.txt, after.txt); its status goes
# to status. Sets RUN_DIR and WINDOW once the program runs.
run_in_xterm() {
  local name=$1
  shift
  RUN_DIR=$E2E_WORK/$name
  mkdir -p "$RUN_DIR"
  cp "$SOURCE_DIR/CLRVALUE" "$RUN_DIR/"
  cat >"$RUN_DIR/drive.sh" <<DRIVE
trap true INT TERM
cd '$RUN_DIR'
python3 '$HELPER' palette before.txt
bash -c 'echo \$\$ >pid; exec "\$@"' kvdemo '$KVDEMO' $* 2>stderr
echo \$? >status
python3 '$HELPER' palette after.txt
touch done
DRIVE
  xterm -b 0 +sb -fn fixed -geometry 80x25 -e bash "$RUN_DIR/drive.sh" \
    >/dev/null 2>&1 &
  local xterm_pid=$!
  poll_until "$E2E_TIMEOUT" "$name: the program did not start in xterm" test -s "$RUN_DIR/pid"
  WINDOW=$(timeout 5 xdotool search --sync --pid "$xterm_pid" | head -1)
  [[ -n $WINDOW ]] || fail "$name: no xterm window"
}

# shows <row> <first> <last> <background> <foreground>: the cells so, in a
# screenshot taken now.
shows() {
  timeout 10 import -window "$WINDOW" -depth 8 "ppm:$RUN_DIR/shot.ppm" 2>/dev/null &&
    python3 "$HELPER" cells "$RUN_DIR/shot.ppm" "$@" >"$RUN_DIR/cells.txt"
}

# title_in_pc_colours: the title screen of the sample settings, each part
# in its exact colours (the bars' and prompt's, the title box's, the
# version's and the notice lines').
title_in_pc_colours() {
  local part
  wait_until "the title screen's prompt in xterm" shows 23 26 52 0000aa ffff55
  while read -r part; do
    # shellcheck disable=SC2086
    shows $part || fail "title screen, row ${part%% *}: $(cat "$RUN_DIR/cells.txt")"
  done <<'PARTS'
3 1 80 0000aa ffffff
4 1 80 0000aa ffff55
5 1 80 0000aa ffffff
7 29 50 aa0000 aa0000
8 29 50 aa0000 ffffff
9 29 50 aa0000 aa0000
8 1 28 0000aa 0000aa
11 33 45 0000aa ffffff
12 1 80 0000aa ffffff
13 1 80 0000aa ffff55
14 1 80 0000aa ffffff
16 18 61 0000aa 55ffff
17 32 49 0000aa 55ffff
18 35 47 0000aa 55ffff
19 29 51 0000aa 55ffff
PARTS
}

# Keys as the keyboard types them (XTEST), to the window under the pointer:
# xterm takes no synthetic events while it answers colour queries.
key() { timeout 5 xdotool mousemove --window "$WINDOW" 20 20 key "$@" 2>/dev/null; }

# ended <status> <how>: the program ended so; the palette reads back as
# before, and nothing waited on the terminal's input.
ended() {
  poll_until 30 "$2: the program did not end" test -e "$RUN_DIR/done"
  [[ $(cat "$RUN_DIR/status") == "$1" ]] || fail "$2: status $(cat "$RUN_DIR/status"), not $1"
  [[ $(wc -l <"$RUN_DIR/before.txt") == 17 ]] || fail "$2: the palette was not read: $(cat "$RUN_DIR/before.txt")"
  [[ $(head -1 "$RUN_DIR/before.txt") == "b''" ]] || fail "$2: input waiting before: $(head -1 "$RUN_DIR/before.txt")"
  [[ $(head -1 "$RUN_DIR/after.txt") == "b''" ]] || fail "$2: the terminal's answers waited on its input after the program: $(head -1 "$RUN_DIR/after.txt")"
  diff "$RUN_DIR/before.txt" "$RUN_DIR/after.txt" >&2 || fail "$2: the palette did not come back as it was"
}

# xterm's own palette is not the PC's: its blue is #0000ee.
run_in_xterm auto
title_in_pc_colours
key Escape  # like any key at the title screen
key Escape  # ends the demonstration at the first page's pause
ended 0 "truecolor, ESC"
grep -qx '4;rgb:0000/0000/eeee' "$RUN_DIR/before.txt" || fail "xterm's blue is not its own: $(cat "$RUN_DIR/before.txt")"

run_in_xterm pc-escape --colours pc
title_in_pc_colours
key Escape
key Escape
ended 0 "pc, ESC"

run_in_xterm pc-ctrl-c --colours pc
title_in_pc_colours
key ctrl+c
ended 130 "pc, Ctrl+C"

run_in_xterm pc-sigterm --colours pc
title_in_pc_colours
kill -TERM "$(cat "$RUN_DIR/pid")"
ended 143 "pc, SIGTERM"

run_in_xterm pc-whole-run --colours pc
title_in_pc_colours
timeout 60 xdotool mousemove --window "$WINDOW" 20 20 type --delay 20 "$(whole_run_keys N)" 2>/dev/null
ended 0 "pc, the whole run"
