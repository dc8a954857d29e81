# "kelvarin schedule" run as a script runs it, into files and pipes:
# - the four worked examples in text and in CSV: every published row and
#   each total, and nothing else on standard error, status 0;
# - a loan that 50 years do not pay off ends with the last December and a
#   line that says so, status 0 (in CSV that line goes to standard error);
# - a wrong argument: one line on standard error naming it, nothing on
#   standard output, status 2;
# - a standard output that takes nothing (/dev/full): one line saying so,
#   status 1;
# - --help and --version; and the interactive program, whose standard
#   output is not a terminal here, refuses with status 2 as kvdemo does.
source "$(dirname "$0")/lib.sh"

cd "$E2E_WORK"
version=$(sed -n 's/^project(kvdemo VERSION \([0-9.]*\) .*/\1/p' "$SOURCE_DIR/CMakeLists.txt")

# schedule <arguments...>: the command's standard output in out, standard
# error in err; prints its status.
schedule() {
  local status=0
  "$KELVARIN" schedule "$@" >out 2>err </dev/null || status=$?
  echo "$status"
}
# has_line <file> <line>: the file holds the line, whole.
has_line() { grep -qxF -- "$2" "$1" || fail "$*: not in $1: $(head -c 2000 "$1")"; }

# published <name> <arguments> <total> <rows...>: each row given as
# "text|csv".
published() {
  local name=$1 arguments=$2 total=$3 row
  shift 3
  # shellcheck disable=SC2086
  [[ $(schedule $arguments) == 0 ]] || fail "$name: status not 0: $(cat err)"
  [[ ! -s err ]] || fail "$name: standard error: $(cat err)"
  [[ $(tail -1 out) == "Total  Interest = $total" ]] || fail "$name: last line $(tail -1 out)"
  [[ $(head -1 out) == "                           Loan Amortization Table" ]] || fail "$name: first line $(head -1 out)"
  ! grep -q "press any key" out || fail "$name: a prompt in the text"
  for row in "$@"; do has_line out "${row%|*}"; done
  # shellcheck disable=SC2086
  [[ $(schedule $arguments --format csv) == 0 ]] || fail "$name csv: status not 0: $(cat err)"
  [[ ! -s err ]] || fail "$name csv: standard error: $(cat err)"
  [[ $(head -1 out) == "month,year,balance,payment,interest,principal,new_balance,total_interest" ]] ||
    fail "$name csv: header $(head -1 out)"
  for row in "$@"; do has_line out "${row#*|}"; done
  local payoff=${!#}
  [[ $(tail -1 out) == "${payoff#*|}" ]] || fail "$name csv: the last line is not the payoff: $(tail -1 out)"
}

published "example 1" "--balance 845 --rate .2184 --payment 24 --start 8 --year 1994" "  517.42" \
  "August       845.00    24.00     15.38      8.62      836.38      15.38|8,1994,845.00,24.00,15.38,8.62,836.38,15.38" \
  "September    836.38    24.00     15.22      8.78      827.60      30.60|9,1994,836.38,24.00,15.22,8.78,827.60,30.60" \
  "March         41.34    24.00      0.75     23.25       18.09     517.09|3,1999,41.34,24.00,0.75,23.25,18.09,517.09" \
  "April         18.09    18.42      0.33     18.09        0.00     517.42|4,1999,18.09,18.42,0.33,18.09,0.00,517.42"
published "example 2" "--balance 845 --rate .2184 --payment 48 --start 8 --year 1994" "  183.01" \
  "August       845.00    48.00     15.38     32.62      812.38      15.38|8,1994,845.00,48.00,15.38,32.62,812.38,15.38" \
  "September    812.38    48.00     14.79     33.21      779.16      30.16|9,1994,812.38,48.00,14.79,33.21,779.16,30.16" \
  "April         66.45    48.00      1.21     46.79       19.66     182.66|4,1996,66.45,48.00,1.21,46.79,19.66,182.66" \
  "May           19.66    20.01      0.36     19.66        0.00     183.01|5,1996,19.66,20.01,0.36,19.66,0.00,183.01"
published "example 3" "--decreasing --balance 845 --rate .18 --start 8 --year 1994" " 1202.03" \
  "August       845.00    17.60     12.68      4.93      840.08      12.68|8,1994,845.00,17.60,12.68,4.93,840.08,12.68" \
  "September    840.08    18.00     12.60      5.40      834.68      25.28|9,1994,840.08,18.00,12.60,5.40,834.68,25.28" \
  "September     12.21    10.00      0.18      9.82        2.40    1202.00|9,2008,12.21,10.00,0.18,9.82,2.40,1202.00" \
  "October        2.40     2.43      0.04      2.40        0.00    1202.03|10,2008,2.40,2.43,0.04,2.40,0.00,1202.03"
published "example 4" "--balance 845 --rate .18 --payment 30 --start 8 --year 1994" "  261.33" \
  "August       845.00    30.00     12.68     17.33      827.67      12.68|8,1994,845.00,30.00,12.68,17.33,827.67,12.68" \
  "September    827.67    30.00     12.42     17.58      810.09      25.09|9,1994,827.67,30.00,12.42,17.58,810.09,25.09" \
  "July          55.12    30.00      0.83     29.17       25.94     260.94|7,1997,55.12,30.00,0.83,29.17,25.94,260.94" \
  "August        25.94    26.33      0.39     25.94        0.00     261.33|8,1997,25.94,26.33,0.39,25.94,0.00,261.33"

# The text is the screen table's lines: 7 + 2 + 2 x 6 years + 57 months + 1.
schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994 >/dev/null
[[ $(wc -l <out) == 79 ]] || fail "example 1: $(wc -l <out) lines, not 79"
# Into a pipe, whole.
[[ $("$KELVARIN" schedule --balance 845 --rate .18 --falling --start 8 --year 1994 --format csv | wc -l) == 172 ]] ||
  fail "example 3 into a pipe is not 172 lines"

# --- Fifty years -------------------------------------------------------------
[[ $(schedule --balance 1000 --rate .12 --payment 10 --start 8 --year 1994) == 0 ]] || fail "50 years: status"
[[ $(tail -2 out | head -1) == "December    1000.00    10.00     10.00      0.00     1000.00    5930.00" ]] ||
  fail "50 years: $(tail -2 out)"
[[ $(tail -1 out) == "Not paid off within 50 years." && ! -s err ]] || fail "50 years: $(tail -1 out) / $(cat err)"
[[ $(schedule --balance 1000 --rate .12 --payment 10 --start 8 --year 1994 --format csv) == 0 ]] ||
  fail "50 years csv: status"
[[ $(tail -1 out) == "12,2043,1000.00,10.00,10.00,0.00,1000.00,5930.00" ]] || fail "50 years csv: $(tail -1 out)"
[[ $(cat err) == "kelvarin: Not paid off within 50 years." ]] || fail "50 years csv: standard error $(cat err)"

# --- Wrong arguments ------------------------------------------------------------
# wrong <line on standard error> <arguments...>
wrong() {
  local line=$1
  shift
  [[ $(schedule "$@") == 2 ]] || fail "$*: status not 2"
  [[ ! -s out ]] || fail "$*: standard output: $(cat out)"
  [[ $(wc -l <err) == 1 && $(cat err) == "$line" ]] || fail "$*: standard error: $(cat err)"
}
hint="(see 'kelvarin schedule --help')"
wrong "kelvarin schedule: option --rate '16.5%': No percent signs, please: type the rate as a fraction, such as .165 for 16.5%. $hint" \
  --balance 845 --rate 16.5% --payment 24 --start 8 --year 1994
wrong "kelvarin schedule: option --balance '\$845': No dollar signs, please: type the figure alone, such as 845 or 1250.50. $hint" \
  --balance '$845' --rate .2184 --payment 24 --start 8 --year 1994
wrong "kelvarin schedule: option --start '13': The month is a whole number from 1 (January) to 12 (December). $hint" \
  --balance 845 --rate .2184 --payment 24 --start 13 --year 1994
wrong "kelvarin schedule: option --payment is missing (or give --decreasing) $hint" \
  --balance 845 --rate .2184 --start 8 --year 1994
wrong "kelvarin schedule: unknown option '--months' $hint" --months 12
wrong "kelvarin schedule: option --format 'pdf': the format is text or csv $hint" --format pdf

# --- Standard output that takes nothing -------------------------------------------
status=0
"$KELVARIN" schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994 >/dev/full 2>err || status=$?
[[ $status == 1 && $(cat err) == "kelvarin schedule: standard output: No space left on device" ]] ||
  fail "schedule into /dev/full: status $status, $(cat err)"

# --- Help, version, and the interactive program without a terminal -----------------
[[ $(schedule --help) == 0 && $(head -1 out) == "Usage: kelvarin schedule --balance AMOUNT --rate FRACTION --payment AMOUNT" ]] ||
  fail "schedule --help: $(head -1 out)"
[[ $(schedule --version) == 0 && $(cat out) == "kelvarin $version" ]] || fail "schedule --version: $(cat out)"
"$KELVARIN" --help >out 2>err || fail "kelvarin --help: status not 0"
grep -qF "       kelvarin schedule --balance AMOUNT --rate FRACTION --payment AMOUNT" out ||
  fail "kelvarin --help does not tell of schedule: $(cat out)"
status=0
TERM=xterm "$KELVARIN" >out 2>err </dev/null || status=$?
[[ $status == 2 && $(cat err) == "kelvarin: standard output is not a terminal; a colour terminal of at least 80 x 25 is needed" ]] ||
  fail "kelvarin without a terminal: status $status, $(cat err)"
echo "PASS $E2E_NAME"
