# The title screen of the sample CLRVALUE, as the user sees it while the
# program waits for the key: white on blue bars with yellow middle bars, a
# white title on a red box, light cyan notice lines, the yellow prompt, all
# one row higher than drawn because the prompt's line end scrolled the
# screen. Then ESC, like any key, goes on to the demonstration, whose
# surroundings take the title screen's last colours (black).
source "$(dirname "$0")/lib.sh"

start_sample_run
wait_until "the title screen" rows_are 23 "                         To continue, press any key."

dashes=$(printf -- '-%.0s' {1..80})
percents=$(printf -- '%%%.0s' {1..80})

# expect_cells <row> <first col> <last col> <text> <colours>: the text, and
# the colours of its characters.
expect_cells() {
  local text colours
  text=$(screen_cut "$1" "$2" "$3")
  [[ $text == "$4" ]] || fail "row $1, columns $2-$3: '$text', not '$4'"
  colours=$(cell_colours -t "$1" "$2" "$3")
  [[ $colours == "$5" ]] || fail "row $1, columns $2-$3 in colours '$colours', not '$5'"
}
# expect_background <row> <first col> <last col> <SGR background>: blank
# cells before a row's last character, on that background.
expect_background() {
  local backgrounds
  backgrounds=$(cell_colours "$1" "$2" "$3" | cut -d';' -f2 | sort -u)
  [[ $backgrounds == "$4" ]] || fail "row $1, columns $2-$3 on background '$backgrounds', not '$4'"
}
expect_blank_row() { [[ $(screen_line "$1") == "" ]] || fail "row $1 is not blank: $(screen_line "$1")"; }

# Rows 1 and 2 lost their content to the scroll; the upper band is on 3-5.
expect_blank_row 1
expect_blank_row 2
expect_cells 3 1 80 "$dashes" "97;44"
expect_cells 4 1 80 "$percents" "93;44"
expect_cells 5 1 80 "$dashes" "97;44"
expect_blank_row 6

# The box: three rows of 22 red cells at columns 29-50, the title two
# columns in on its middle row. Its blank rows are cleared cells, whose
# colours tmux does not report; their text is blank.
expect_blank_row 7
expect_cells 8 29 50 "  Kelvarinomics Demo  " "97;41"
expect_background 8 29 48 41
expect_background 8 1 28 44
[[ $(screen_cut 8 51 80) == "$(printf '%30s' '')" ]] || fail "row 8 has text right of the box"
expect_blank_row 9
expect_blank_row 10

expect_cells 11 33 45 "(VERSION 5.0)" "97;44"
expect_background 11 1 32 44
[[ $(screen_line 11) == "                                (VERSION 5.0)" ]] || fail "row 11: $(screen_line 11)"

expect_cells 12 1 80 "$dashes" "97;44"
expect_cells 13 1 80 "$percents" "93;44"
expect_cells 14 1 80 "$dashes" "97;44"
expect_blank_row 15

# The notice lines: the maker's notice, name, street and town, each at its
# start column and of the length that centres it, light cyan on blue.
# notice <row> <start col> <length>
notice() {
  local row=$1 start=$2 length=$3 line text
  line=$(screen_line "$row")
  text=${line:$((start - 1))}
  [[ ${#line} == $((start - 1 + length)) ]] || fail "notice row $row ends at column ${#line}, not $((start - 1 + length))"
  [[ ${line:0:$((start - 1))} =~ ^\ *$ ]] || fail "notice row $row has text before column $start"
  [[ ${text:0:1} != " " ]] || fail "notice row $row does not start at column $start"
  [[ $(cell_colours -t "$row" "$start" $((start + length - 1))) == "96;44" ]] ||
    fail "notice row $row in colours $(cell_colours -t "$row" "$start" $((start + length - 1)))"
  expect_background "$row" 1 $((start - 1)) 44
}
notice 16 18 44
notice 17 32 18
notice 18 35 13
notice 19 29 23
expect_blank_row 20
expect_blank_row 21
expect_blank_row 22

# The prompt in yellow on the first clear's blue; the row below it is the
# blank row that the scroll brought in, and row 25 never moved.
expect_cells 23 26 52 "To continue, press any key." "93;44"
expect_background 23 1 25 44
expect_blank_row 24
expect_blank_row 25

# ESC is a key like any other here: the demonstration's frame appears, on
# the black of the title screen's last colours (setting 12).
send_keys Escape
wait_until "the demonstration frame" rows_are 4 "                                  Instructions"
wait_for_rows 22 <<<"       Press any key."
[[ ! -s $E2E_WORK/rc ]] || fail "ESC at the title screen ended the program"
expect_cells 4 35 46 "Instructions" "96;41"
expect_background 4 1 7 40
expect_background 22 1 7 40
[[ $(cell_colours -t 22 8 21) == "93;40" ]] || fail "the frame's prompt in colours $(cell_colours -t 22 8 21)"
! screen | grep -qF -e "Kelvarinomics" -e "%%%" || fail "the title screen is still on the screen"

# ESC at page 1's pause ends the demonstration.
send_keys Escape
expect_end 0
expect_colours_reset
echo "PASS $E2E_NAME"
