# A whole run in the terminal: the title screen, the nine pages of the
# demonstration with its four worked examples (each table page by page),
# the order-form question answered N, and the end with status 0 and the
# terminal as it was. Every key is sent only once the screen it answers is
# shown.
#
# The panels are followed by which of their text rows 6-17 hold text ("T")
# and which are blank ("."), as each page lays them out; the tables by
# their reference rows.
source "$(dirname "$0")/lib.sh"

start_sample_run

heading="Month     Balance    Payment  Interest  Principal  Balance    Tot.Int"
rule="~~~~~~~~~ ~~~~~~~~~  ~~~~~~~  ~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~  ~~~~~~~~~"
table_prompt="To continue, press any key."
right_prompt="     (Press any key)"
left_prompt="       (Press any key)"

still_running() { [[ ! -s $E2E_WORK/rc ]] || fail "the program ended before $1"; }

# press <key> <what> <condition...>: sends the key and waits for the screen
# it leads to.
press() {
  local key=$1 what=$2
  shift 2
  still_running "$what"
  send_keys "$key"
  wait_until "$what" "$@"
}

# cell_text_is <row> <col> <text>: the cells from col on hold the text.
cell_text_is() { [[ $(screen_cut "$1" "$2" $(($2 + ${#3} - 1))) == "$3" ]]; }

# text_colours <row> <col>: the colours of the text that starts at col in a
# panel, up to its last non-blank character.
text_colours() {
  local text
  text=$(screen_cut "$1" "$2" $(($2 + 26)))
  text=${text%"${text##*[! ]}"}
  cell_colours -t "$1" "$2" $(($2 + ${#text} - 1))
}
expect_text_colours() {
  local colours
  colours=$(text_colours "$1" "$2")
  [[ $colours == "$3" ]] || fail "text at row $1, column $2 in colours '$colours', not '$3'"
}

# panel_text <left|right> <first row> <last row>: the panel's lines joined
# with blanks, as one paragraph.
panel_text() {
  local col=11 row text=""
  [[ $1 == right ]] && col=42
  for ((row = $2; row <= $3; row++)); do text+=" $(screen_cut "$row" "$col" $((col + 26)) | sed 's/ *$//')"; done
  echo "$text"
}
expect_in_panel() {
  local text
  text=$(panel_text "$1" "$2" "$3")
  [[ $text == *"$4"* ]] || fail "'$4' not in the $1 panel, rows $2-$3: $text"
}

# The whole screen as text, to compare the narrative after a table with
# what it was before.
narrative_rows() { screen | sed -n '1,25p'; }
# expect_restored <before> <star row> <star col> <star> <left rows> <right rows>:
# the screen is the one saved before the table, the prompt line replaced by
# the star line; only the rows given as "first-last" (or "-") of the left
# half (columns 1-40) and of the right half (41-80) changed, where the
# outcome, blank before, is now written.
expect_restored() {
  local before=$1 star_row=$2 star_col=$3 star=$4 row was now
  local left_first=${5%-*} left_last=${5#*-} right_first=${6%-*} right_last=${6#*-}
  local after
  after=$(narrative_rows)
  for ((row = 1; row <= 25; row++)); do
    was=$(sed -n "${row}p" <<<"$before")
    now=$(sed -n "${row}p" <<<"$after")
    printf -v was '%-80s' "$was"
    printf -v now '%-80s' "$now"
    if [[ -n $left_first ]] && ((row >= left_first && row <= left_last)); then
      was="$(printf '%40s' '')${was:40}"
      now="$(printf '%40s' '')${now:40}"
    fi
    if [[ -n $right_first ]] && ((row >= right_first && row <= right_last)); then was="${was:0:40}"; now="${now:0:40}"; fi
    [[ $was == "$now" ]] || fail "row $row not restored: '$now' (was '$was')"
  done
  # The star line blinks, so it may be in its hidden half just now.
  wait_until "the star line at row $star_row" cell_text_is "$star_row" "$star_col" "$(printf '%-27s' "$star")"
  ! screen | grep -qF "(Press any key)" || fail "the example prompt is still on the restored screen"
}

# cells_of <screen text> <row> <first col> <last col>: those cells of a
# captured screen.
cells_of() {
  local line
  line=$(sed -n "${2}p" <<<"$1")
  printf -v line '%-80s' "$line"
  printf '%s\n' "${line:$(($3 - 1)):$(($4 - $3 + 1))}"
}
# capture_when <row> <first col> <last col> <text>: the screen, captured
# once those cells show the text.
capture_when() {
  local shot waited=0
  until shot=$(narrative_rows) && [[ $(cells_of "$shot" "$1" "$2" "$3") == "$4" ]]; do
    sleep 0.05
    waited=$((waited + 1))
    ((waited < E2E_TIMEOUT * 20)) || fail "row $1, columns $2-$3 never showed '$4'"
  done
  printf '%s\n' "$shot"
}
stars_in_yellow() { [[ $(cell_colours -t "$1" "$2" "$3") == "93;44" ]]; }

# The star line blinks: in yellow on blue, its asterisks go and come back
# (drawn as blanks on the panel), and nothing else on the screen moves.
expect_blinking() {
  local row=$1 first=$2 last=$3 stars=$4 shown hidden expected
  wait_until "the star line in yellow on blue" stars_in_yellow "$row" "$first" "$last"
  shown=$(capture_when "$row" "$first" "$last" "$stars")
  hidden=$(capture_when "$row" "$first" "$last" "$(printf '%*s' $((last - first + 1)) '')")
  expected=$(awk -v row="$row" -v first="$first" -v last="$last" \
    'NR == row { $0 = sprintf("%-80s", $0); $0 = substr($0, 1, first - 1) sprintf("%*s", last - first + 1, "") substr($0, last + 1); sub(/ +$/, "") } { print }' <<<"$shown")
  [[ $hidden == "$expected" ]] || fail "the screen changed otherwise while the star line blinked"
  capture_when "$row" "$first" "$last" "$stars" >/dev/null
}

# first_table_page <payment> <rate> <august row> <september row>: the first
# page of a table, as every example's starts: heading block, column
# headings, 1994's year lines and its first two months, 1995's year lines,
# January on row 19, rows 20-23 empty and the page-break prompt on row 24.
first_table_page() {
  wait_for_rows 1 <<EOF
                           Loan Amortization Table
                           ~~~~~~~~~~~~~~~~~~~~~~~~
                           Amount of Loan  845
                           Interest Rate  $2
                           Monthly Payment  $1
                           Month to Start  8
                           Year to Start  1994
$heading
$rule
 1994
~~~~~
$3
$4
EOF
  wait_for_rows 17 <<EOF
 1995
~~~~~
EOF
  [[ $(screen_cut 19 1 10) == "January   " ]] || fail "row 19 is not January: $(screen_line 19)"
  local row
  for row in 20 21 22 23 25; do [[ $(screen_line $row) == "" ]] || fail "row $row of the first page: $(screen_line $row)"; done
  [[ $(screen_line 24) == "$table_prompt" ]] || fail "no page-break prompt on row 24: $(screen_line 24)"
  [[ $(cell_colours -t 1 28 50) == "96;40" ]] || fail "table heading in colours $(cell_colours -t 1 28 50)"
  [[ $(cell_colours -t 12 1 71) == "96;40" ]] || fail "table row in colours $(cell_colours -t 12 1 71)"
}

# later_page_starts <month>: a page after the first: the column headings
# on rows 1 and 2, the first row on row 3 (pages after the first begin
# alternately in February and September with these loans).
later_page_starts() {
  rows_are 1 "$heading
$rule" && [[ $(screen_cut 3 1 9) == "$(printf '%-9s' "$1")" ]]
}
page_break_prompt_shown() { [[ $(screen_line 24) == "$table_prompt" ]]; }
# turn_table_pages <key> <month...>: one page break for each month given,
# the next page starting with that month.
turn_table_pages() {
  local key=$1 month
  shift
  for month in "$@"; do
    page_break_prompt_shown || fail "no page-break prompt before the $month page"
    press "$key" "the table page from $month" later_page_starts "$month"
  done
}
expect_blank_from() {
  local row
  for ((row = $1; row <= 25; row++)); do [[ $(screen_line $row) == "" ]] || fail "row $row after the table's end: $(screen_line $row)"; done
}

# ---- The title screen, then page 1 ----
wait_until "the title screen" rows_are 23 "                         To continue, press any key."
press Space "page 1" panels_are "TTTTTTTTTT.T" "TTTTTTTTTT.T"
wait_for_rows 4 <<<"                                  Instructions"
wait_for_rows 22 <<<"       Press any key."
# The numbered list: "1)" runs on from the left panel's last row into the
# right panel, "2)" follows there; their other lines are indented five.
cell_text_is 17 11 "  1) " || fail "item 1) not on left row 17: $(screen_line 17)"
cell_text_is 11 42 "  2) " || fail "item 2) not on right row 11: $(screen_line 11)"
for row in 6 7 8 9 10 12 13 14 15; do
  [[ $(screen_cut $row 42 47) =~ ^\ {5}[^\ ]$ ]] || fail "right row $row is not an item's indented line: $(screen_line $row)"
done
expect_text_colours 6 11 "92;44"

# ---- Page 2, page 3 and the first example ----
press Space "page 2" panels_are "TT.TTTTT.TTT" "TTTT.TTTTTTT"
press Space "page 3 and its example prompt" panels_are "TT.TTTTTTTTT" "TTTTTT......"
cell_text_is 11 42 "$right_prompt" || fail "no example prompt at row 11: $(screen_line 11)"
expect_text_colours 11 42 "92;44"
before=$(narrative_rows)

# ESC at an example prompt starts the example like any other key.
press Escape "the first table" rows_are 5 "                           Monthly Payment  24"
first_table_page 24 .2184 \
  "August       845.00    24.00     15.38      8.62      836.38      15.38" \
  "September    836.38    24.00     15.22      8.78      827.60      30.60"
turn_table_pages Space February September February
# The fourth page: February 1998 to April 1999 on rows 3-19, the total and
# the closing prompt right after.
wait_for_rows 14 <<EOF
 1999
~~~~~
EOF
wait_for_rows 18 <<EOF
March         41.34    24.00      0.75     23.25       18.09     517.09
April         18.09    18.42      0.33     18.09        0.00     517.42
Total  Interest =   517.42
$table_prompt
EOF
expect_blank_from 22

press Space "page 3 restored with its star line" panels_are "TT.TTTTTTTTT" "TTTTTTTTTTTT"
expect_restored "$before" 11 42 "          *****" - 11-17
expect_blinking 11 52 56 "*****"
expect_text_colours 12 42 "93;44"
expect_in_panel right 12 17 "4 years"
expect_in_panel right 12 17 "8 months"
expect_in_panel right 12 17 '$517.42'

# ---- Page 4 and the second example ----
press Space "page 4 and its example prompt" panels_are "TTTTTTT.TTTT" "TT.........."
cell_text_is 7 42 "$right_prompt" || fail "no example prompt at row 7: $(screen_line 7)"
expect_in_panel left 6 12 '$1362.42'
before=$(narrative_rows)
press Space "the second table" rows_are 5 "                           Monthly Payment  48"
first_table_page 48 .2184 \
  "August       845.00    48.00     15.38     32.62      812.38      15.38" \
  "September    812.38    48.00     14.79     33.21      779.16      30.16"
turn_table_pages Space February
# The second page: February 1995 to May 1996 on rows 3-20.
wait_for_rows 14 <<EOF
 1996
~~~~~
EOF
wait_for_rows 19 <<EOF
April         66.45    48.00      1.21     46.79       19.66     182.66
May           19.66    20.01      0.36     19.66        0.00     183.01
Total  Interest =   183.01
$table_prompt
EOF
expect_blank_from 23

# ESC that closes the second table does not end the demonstration.
press Escape "page 4 restored with its star line" panels_are "TTTTTTT.TTTT" "TTTTTTTTTTTT"
expect_restored "$before" 7 42 "          ****" - 7-17
expect_text_colours 8 42 "93;44"
expect_in_panel right 8 17 '$183.01'
expect_in_panel right 8 17 "1 year and 9 months"

# ---- Page 5 and the third example: the credit card ----
press Space "page 5 and its example prompt" panels_are "TT.TTTTT.TTT" "TTTT.TTTTTTT"
cell_text_is 17 42 "$right_prompt" || fail "no example prompt at row 17: $(screen_line 17)"
press Space "the third table" rows_are 5 "                           Monthly Payment  17.6"
first_table_page 17.6 .18 \
  "August       845.00    17.60     12.68      4.93      840.08      12.68" \
  "September    840.08    18.00     12.60      5.40      834.68      25.28"
turn_table_pages Space February September February September February September February September February
# The tenth page ends with August 2008 on row 23.
[[ $(screen_cut 23 1 9) == "August   " ]] || fail "the tenth page does not end with August: $(screen_line 23)"
turn_table_pages Space September
wait_for_rows 3 <<EOF
September     12.21    10.00      0.18      9.82        2.40    1202.00
October        2.40     2.43      0.04      2.40        0.00    1202.03
Total  Interest =  1202.03
$table_prompt
EOF
expect_blank_from 7

# ---- Page 6: the panels were cleared after the table, the text is in the
# ordinary colours again ----
press Space "page 6" panels_are "TTTTT.TTTTTT" "T.TTTTTTTTT."
! screen | grep -qF "(Press any key)" || fail "the third example's prompt came back"
expect_text_colours 6 11 "92;44"
expect_text_colours 8 42 "92;44"
expect_in_panel left 6 10 "14+"
expect_in_panel left 6 10 '$1202.03'

# ---- Page 7: the four inputs, items indented two and notes four ----
press Space "page 7" panels_are "TTTTTTTTTT.T" "T.TTTTTTTTT."
cell_text_is 8 42 "  Total Balance" || fail "right row 8: $(screen_line 8)"
cell_text_is 10 42 "  Interest rate" || fail "right row 10: $(screen_line 10)"
cell_text_is 15 42 "  Month to start (1-12)" || fail "right row 15: $(screen_line 15)"
cell_text_is 16 42 "  Year to start" || fail "right row 16: $(screen_line 16)"
for row in 9 11 12 13 14; do
  [[ $(screen_cut $row 42 46) =~ ^\ {4}[^\ ]$ ]] || fail "right row $row is not a note indented four: $(screen_line $row)"
done
expect_in_panel right 11 14 ".165"

# ---- Page 8 and the fourth example ----
press Space "page 8 and its example prompt" panels_are "TTT.TTTTTT.." "............"
cell_text_is 15 11 "$left_prompt" || fail "no example prompt at left row 15: $(screen_line 15)"
before=$(narrative_rows)
press Space "the fourth table" rows_are 5 "                           Monthly Payment  30"
first_table_page 30 .18 \
  "August       845.00    30.00     12.68     17.33      827.67      12.68" \
  "September    827.67    30.00     12.42     17.58      810.09      25.09"
turn_table_pages Space February September
# The third page: September 1996 to August 1997 on rows 3-16.
wait_for_rows 7 <<EOF
 1997
~~~~~
EOF
wait_for_rows 15 <<EOF
July          55.12    30.00      0.83     29.17       25.94     260.94
August        25.94    26.33      0.39     25.94        0.00     261.33
Total  Interest =   261.33
$table_prompt
EOF
expect_blank_from 19

press Space "page 8 restored with its star line" panels_are "TTT.TTTTTTTT" "TTTT.TTTTTTT"
expect_restored "$before" 15 11 "       ****" 15-17 6-17
expect_blinking 15 18 21 "****"
expect_text_colours 16 11 "93;44"
expect_text_colours 11 42 "93;44"
expect_in_panel left 16 17 '$940'

# ---- Page 9 and the question ----
press Space "page 9" panels_are "TTTTTTTTTTTT" "TT.TTTTTTT.."
wait_for_rows 22 <<<"       Print-out order form? (Y/N)"
[[ $(cell_colours -t 22 8 34) == "93;40" ]] || fail "the question in colours $(cell_colours -t 22 8 34)"
expect_in_panel right 9 12 '$10'

# ---- N: the panels are blanked and the program ends ----
still_running "the answer"
send_keys N
status=$(exit_status)
[[ $status == 0 ]] || fail "exit status $status"
# The last screen stands one row up, the shell's prompt below it (lib.sh):
# the frame with its panels blanked and the question.
prompt_below() { [[ $(screen_line 25) == "\$" ]]; }
wait_until "the shell's prompt on the line below the picture" prompt_below
wait_for_rows 3 <<<"                                  Instructions"
for ((row = 5; row <= 16; row++)); do
  [[ $(screen_cut $row 11 37) == "$(printf '%27s' '')" && $(screen_cut $row 42 68) == "$(printf '%27s' '')" ]] ||
    fail "the panels were not blanked: row $((row + 1)) of the picture is $(screen_line $row)"
done
wait_for_rows 21 <<<"       Print-out order form? (Y/N)"
! screen | grep -qF "When printer is ready" || fail "the answer N asked for the printer"
expect_terminal_restored "$modes_before"
expect_colours_reset
echo "PASS $E2E_NAME"
