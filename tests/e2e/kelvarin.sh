# Helpers for the end-to-end tests of the loan program, kelvarin, sourced
# after lib.sh: its menu, its questions, the first worked example's figures
# typed in, and the print-out its table makes.

KELVARIN_PROMPT="Press 1, 2, 3 or 4 (ESC to leave)."

# run_kelvarin [arguments]: types "./kelvarin" (and the arguments) at the
# prompt and waits for the menu.
run_kelvarin() {
  forget_status
  type_text "./kelvarin${1:+ $1}"
  send_keys Enter
  wait_for_menu
}

# wait_for_menu: the menu is on the screen, its prompt on row 23.
wait_for_menu() { wait_until "the menu" menu_shown; }
menu_shown() { [[ $(screen_line 23) == "                     $KELVARIN_PROMPT" ]]; }

# answer <text>: the text typed into the field (none for an empty
# answer), then Enter.
answer() {
  [[ -z $1 ]] || type_text "$1"
  send_keys Enter
}

# answer_at <row> <text>...: each text answers the question on its row,
# from that row on, once the question's field shows.
answer_at() {
  local row=$1 text
  shift
  for text in "$@"; do
    wait_until "the question on row $row" field_asked "$row"
    answer "$text"
    row=$((row + 1))
  done
}

# type_example_one <option>: the option, fixed payments, and the first
# worked example's figures answered one question at a time (the payment
# given, so no term), no extra payments; then its summary's key.
type_example_one() {
  send_keys "$1"
  wait_for_text "Fixed or decreasing payments (F or D)?"
  send_keys f
  answer_at 12 845 .2184 24
  answer_at 16 8 1994 "" ""
  wait_for_summary
  send_keys s
}

# take_last_answers <option>: the option, and Enter at each question, which
# shows the last loan's answer in its field; then the summary's key.
take_last_answers() {
  local row
  send_keys "$1"
  wait_for_text "Fixed or decreasing payments (F or D)?"
  send_keys Enter
  for row in 12 13 14 16 17 18 19; do
    wait_until "the question on row $row" label_shown "$row"
    send_keys Enter
  done
  wait_for_summary
  send_keys s
}
label_shown() { [[ $(screen_cut "$1" 3 4) != "    " ]]; }

# wait_for_summary: the summary screen, its prompt on row 24.
wait_for_summary() {
  wait_for_text "Loan summary"
  wait_until "the summary's prompt" rows_are 24 "To continue, press any key."
}
# field_asked <row>: that row holds its question's label and an empty
# field (the blinking mark, shown or hidden, and blanks).
field_asked() { [[ $(screen_cut "$1" 3 4) != "    " && $(screen_cut "$1" 50 52) =~ ^[_\ ]\ \ $ ]]; }

# The prompts of the table's pages: every page but the last, and the last.
TABLE_PAGE_PROMPT="To continue, press any key.  PgUp: back a page  End: last page  ESC: summary"
TABLE_LAST_PROMPT="To continue, press any key.  PgUp: back a page  ESC: summary"

# The lines of the first worked example's print-out: its summary, its
# balance chart in ASCII, and its table in the loan program's wide columns.
EXAMPLE_ONE_PRINTOUT="$(dirname "${BASH_SOURCE[0]}")/example_one_printout.txt"

# expected_printout <lines file>: the printer's bytes for those lines: each
# ended by carriage return and line feed, 60 to a page, each later page
# starting with the column headings and their rule, each page ended by a
# form feed.
expected_printout() {
  awk '
    BEGIN { heading = "Month  Opening Bal     Payment  Interest    Principal  Closing Bal    Total Int"
            rule = "~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~ ~~~~~~~~~  ~~~~~~~~~~~  ~~~~~~~~~~~ ~~~~~~~~~~~~" }
    {
      if (used == 60) { printf "\f%s\r\n%s\r\n", heading, rule; used = 2 }
      printf "%s\r\n", $0; used++
    }
    END { printf "\f" }' "$1"
}
