# The colour questions on a pseudo-terminal driven by a script
# (pty_terminal.py), TERM xterm-256color, COLORTERM unset:
# - a terminal that answers nothing: asked once, the title screen comes
#   (after the wait for the answers, at most 0.2 s more), drawn in the 16
#   standard colours;
# - a terminal whose palette answers OSC 4 but that has no direct colour:
#   its palette is set to the PC's colours, drawn in the 16 standard
#   colours, given back entry by entry as it answered when Ctrl+Z suspends
#   the program, set again when it continues, and given back at the end by
#   Ctrl+C;
# - the alternate screen only where the terminal reports having one, and a
#   crash while a frame that switches screens is on its way ends on the
#   main screen.
source "$(dirname "$0")/lib.sh"

HELPER="$(dirname "$(realpath "$0")")/pty_terminal.py"
cd "$E2E_WORK"
cp "$SOURCE_DIR/CLRVALUE" .

SCENARIO=silent python3 "$HELPER" "$KVDEMO" >silent.txt || fail "silent: $(cat silent.txt)"
grep -qx "asked 1" silent.txt || fail "silent: $(grep asked silent.txt)"
grep -qx "sgr 41 44 93 96 97" silent.txt || fail "silent: not the 16 colours: $(grep sgr silent.txt)"
! grep -q "^set" silent.txt || fail "silent: the palette was set: $(grep set silent.txt)"
grep -qx "status 130" silent.txt || fail "silent: $(grep status silent.txt)"

pc="4;0;rgb:00/00/00;1;rgb:aa/00/00;2;rgb:00/aa/00;3;rgb:aa/55/00;4;rgb:00/00/aa;5;rgb:aa/00/aa;6;rgb:00/aa/aa;7;rgb:aa/aa/aa;8;rgb:55/55/55;9;rgb:ff/55/55;10;rgb:55/ff/55;11;rgb:ff/ff/55;12;rgb:55/55/ff;13;rgb:ff/55/ff;14;rgb:55/ff/ff;15;rgb:ff/ff/ff"
own="4;0;rgb:0000/0000/0000;1;rgb:cdcd/0000/0000;2;rgb:0000/cdcd/0000;3;rgb:cdcd/cdcd/0000;4;rgb:0000/0000/eeee;5;rgb:cdcd/0000/cdcd;6;rgb:0000/cdcd/cdcd;7;rgb:e5e5/e5e5/e5e5;8;rgb:7f7f/7f7f/7f7f;9;rgb:ffff/0000/0000;10;rgb:0000/ffff/0000;11;rgb:ffff/ffff/0000;12;rgb:5c5c/5c5c/ffff;13;rgb:ffff/0000/ffff;14;rgb:0000/ffff/ffff;15;rgb:ffff/ffff/ffff"
SCENARIO=palette python3 "$HELPER" "$KVDEMO" >palette.txt || fail "palette: $(cat palette.txt)"
grep -qx "stopped 1" palette.txt || fail "palette: Ctrl+Z did not stop the program"
grep -qx "sgr 41 44 93 96 97" palette.txt || fail "palette: not the 16 colours: $(grep sgr palette.txt)"
[[ $(grep '^set' palette.txt) == "$(printf 'set %s\n' "$pc" "$own" "<suspended>" "$pc" "$own")" ]] ||
  fail "palette: set and given back otherwise: $(grep '^set' palette.txt)"
grep -qx "status 130" palette.txt || fail "palette: $(grep status palette.txt)"

# The alternate screen at a table page (which replaces the narrative that
# comes back after it): a terminal that reports mode 1049 set while switched
# to it has one, and the table goes on it and back; a Linux console that
# answers nothing (and is asked nothing) never gets a switch, nor does a
# terminal that reports the mode reset (it ignored the switch) or not
# recognised.
keys=$(keys_before "table 1 page 2")
while IFS='|' read -r term mode probed switched; do
  name="TERM $term, mode 1049 ${mode:-not reported}"
  if [[ -n $mode ]]; then
    MODE_1049=$mode PTY_TERM=$term KEYS=$keys SCENARIO=table python3 "$HELPER" "$KVDEMO" >table.txt
  else
    env -u MODE_1049 PTY_TERM="$term" KEYS="$keys" SCENARIO=table python3 "$HELPER" "$KVDEMO" >table.txt
  fi || fail "$name: $(cat table.txt)"
  grep -qx "status 130" table.txt || fail "$name: $(grep status table.txt)"
  grep -qx "probed $probed" table.txt || fail "$name: $(grep probed table.txt)"
  if [[ $switched == yes ]]; then
    grep -qx "alternate [1-9][0-9]*" table.txt || fail "$name: the table is not on the alternate screen: $(grep alternate table.txt)"
    [[ $(grep '^main' table.txt) == "main $(grep '^alternate' table.txt | cut -d' ' -f2)" ]] ||
      fail "$name: not back on the main screen each time: $(grep -E '^(alternate|main)' table.txt)"
  else
    grep -qx "alternate 0" table.txt || fail "$name: switched to the alternate screen: $(grep alternate table.txt)"
    grep -qx "main 0" table.txt || fail "$name: switched to the main screen: $(grep main table.txt)"
  fi
done <<'CASES'
xterm-256color|1|1|yes
linux||0|no
xterm-256color|2|1|no
xterm-256color|0|1|no
CASES

# A crash while the terminal is slow to take a frame: the frame's unsent
# rest goes first, then the leaving bytes prepared for the screen that frame
# leaves. The frame that puts the table on the alternate screen ends back on
# the main one; the frame that brings the narrative back to the main screen
# is followed by no second switch back (which would mean leaving bytes made
# for the alternate screen, drawing the table over the narrative).
# Each case: the wait whose key brings that frame, the switches expected
# after the key.
while IFS='|' read -r at switches; do
  MODE_1049=1 PTY_TERM=xterm-256color KEYS=$(keys_before "$at") KEY=x SCENARIO=crash \
    python3 "$HELPER" "$KVDEMO" >crash.txt || fail "crash at $at: $(cat crash.txt)"
  grep -qx "status 138" crash.txt || fail "crash at $at: $(grep status crash.txt)"
  grep -qx "after $switches" crash.txt || fail "crash at $at: switches $(grep after crash.txt), not $switches"
done <<'CASES'
example 1 prompt|hl
table 1 close|l
CASES
