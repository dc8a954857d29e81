# "kelvarin schedule" run as a script runs it, into files and pipes:
# - the four worked examples in text (the summary, the chart, and the table
#   in the loan program's wide columns) and in CSV: every reference row and
#   each total, and nothing else on standard error, status 0;
# - the term, extras and lump sums, the summary, JSON read by a JSON parser
#   and --cents rows that add up;
# - a loan that 50 years do not pay off ends with the last December and a
#   line that says so, status 0 (in CSV that line goes to standard error);
# - a wrong argument (a decimal comma, an option given twice among them):
#   one line on standard error naming it, nothing on standard output,
#   status 2;
# - a standard output that takes nothing (/dev/full) or is closed: one
#   line saying so, status 1, for the schedule and for every help and
#   version text of both programs;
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

# reference_table <name> <arguments> <total> <rows...>: each row given as
# "text|csv".
reference_table() {
  local name=$1 arguments=$2 total=$3 row
  shift 3
  # shellcheck disable=SC2086
  [[ $(schedule $arguments) == 0 ]] || fail "$name: status not 0: $(cat err)"
  [[ ! -s err ]] || fail "$name: standard error: $(cat err)"
  [[ $(tail -1 out) == "Total  Interest = $total" ]] || fail "$name: last line $(tail -1 out)"
  [[ $(head -1 out) == "Loan summary" ]] || fail "$name: first line $(head -1 out)"
  has_line out "                           Loan Amortization Table"
  ! grep -q "press any key" out || fail "$name: a prompt in the text"
  for row in "$@"; do has_line out "${row%|*}"; done
  # shellcheck disable=SC2086
  [[ $(schedule $arguments --format csv) == 0 ]] || fail "$name csv: status not 0: $(cat err)"
  [[ ! -s err ]] || fail "$name csv: standard error: $(cat err)"
  [[ $(head -1 out) == "number,date,month,year,balance,payment,interest,principal,new_balance,total_interest" ]] ||
    fail "$name csv: header $(head -1 out)"
  # The rows after their number and date.
  cut -d, -f3- out >rows
  for row in "$@"; do has_line rows "${row#*|}"; done
  local payoff=${!#}
  [[ $(tail -1 rows) == "${payoff#*|}" ]] || fail "$name csv: the last line is not the payoff: $(tail -1 out)"
}

reference_table "example 1" "--balance 845 --rate .2184 --payment 24 --start 8 --year 1994" "      517.42" \
  "Aug         845.00       24.00     15.38         8.62       836.38        15.38|8,1994,845.00,24.00,15.38,8.62,836.38,15.38" \
  "Sep         836.38       24.00     15.22         8.78       827.60        30.60|9,1994,836.38,24.00,15.22,8.78,827.60,30.60" \
  "Mar          41.34       24.00      0.75        23.25        18.09       517.09|3,1999,41.34,24.00,0.75,23.25,18.09,517.09" \
  "Apr          18.09       18.42      0.33        18.09         0.00       517.42|4,1999,18.09,18.42,0.33,18.09,0.00,517.42"
reference_table "example 2" "--balance 845 --rate .2184 --payment 48 --start 8 --year 1994" "      183.01" \
  "Aug         845.00       48.00     15.38        32.62       812.38        15.38|8,1994,845.00,48.00,15.38,32.62,812.38,15.38" \
  "Sep         812.38       48.00     14.79        33.21       779.16        30.16|9,1994,812.38,48.00,14.79,33.21,779.16,30.16" \
  "Apr          66.45       48.00      1.21        46.79        19.66       182.66|4,1996,66.45,48.00,1.21,46.79,19.66,182.66" \
  "May          19.66       20.01      0.36        19.66         0.00       183.01|5,1996,19.66,20.01,0.36,19.66,0.00,183.01"
reference_table "example 3" "--decreasing --balance 845 --rate .18 --start 8 --year 1994" "     1202.03" \
  "Aug         845.00       17.60     12.68         4.93       840.08        12.68|8,1994,845.00,17.60,12.68,4.93,840.08,12.68" \
  "Sep         840.08       18.00     12.60         5.40       834.68        25.28|9,1994,840.08,18.00,12.60,5.40,834.68,25.28" \
  "Sep          12.21       10.00      0.18         9.82         2.40      1202.00|9,2008,12.21,10.00,0.18,9.82,2.40,1202.00" \
  "Oct           2.40        2.43      0.04         2.40         0.00      1202.03|10,2008,2.40,2.43,0.04,2.40,0.00,1202.03"
reference_table "example 4" "--balance 845 --rate .18 --payment 30 --start 8 --year 1994" "      261.33" \
  "Aug         845.00       30.00     12.68        17.33       827.67        12.68|8,1994,845.00,30.00,12.68,17.33,827.67,12.68" \
  "Sep         827.67       30.00     12.42        17.58       810.09        25.09|9,1994,827.67,30.00,12.42,17.58,810.09,25.09" \
  "Jul          55.12       30.00      0.83        29.17        25.94       260.94|7,1997,55.12,30.00,0.83,29.17,25.94,260.94" \
  "Aug          25.94       26.33      0.39        25.94         0.00       261.33|8,1997,25.94,26.33,0.39,25.94,0.00,261.33"

# The text is the summary (7 lines), a blank line, the chart (12), a blank
# line and the table's lines: 7 + 2 + 2 x 6 years + 57 months + 1.
schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994 >/dev/null
[[ $(wc -l <out) == $((7 + 1 + 12 + 1 + 79)) ]] || fail "example 1: $(wc -l <out) lines, not 100"
# Into a pipe, whole.
[[ $("$KELVARIN" schedule --balance 845 --rate .18 --falling --start 8 --year 1994 --format csv | wc -l) == 172 ]] ||
  fail "example 3 into a pipe is not 172 lines"

# --- Fifty years -------------------------------------------------------------
[[ $(schedule --balance 1000 --rate .12 --payment 10 --start 8 --year 1994) == 0 ]] || fail "50 years: status"
[[ $(tail -2 out | head -1) == "Dec        1000.00       10.00     10.00         0.00      1000.00      5930.00" ]] ||
  fail "50 years: $(tail -2 out)"
[[ $(tail -1 out) == "Not paid off within 50 years." ]] || fail "50 years: $(tail -1 out)"
[[ $(cat err) == "kelvarin schedule: The interest alone is 10.00 a month: the table stops after 50 years." ]] ||
  fail "50 years: standard error $(cat err)"
# The summary offers fixed payments that do pay it off.
has_line out "This payment does not pay the loan off. A fixed payment that does:"
[[ $(schedule --balance 1000 --rate .12 --payment 10 --start 8 --year 1994 --format csv) == 0 ]] ||
  fail "50 years csv: status"
[[ $(tail -1 out) == "593,2043-12,12,2043,1000.00,10.00,10.00,0.00,1000.00,5930.00" ]] || fail "50 years csv: $(tail -1 out)"
# The warning comes first, the note on the fifty years after the table.
[[ $(cat err) == "kelvarin schedule: The interest alone is 10.00 a month: the table stops after 50 years.
kelvarin: Not paid off within 50 years." ]] || fail "50 years csv: standard error $(cat err)"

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
wrong "kelvarin schedule: option --payment is missing (or give the term, --years or --months, or --decreasing) $hint" \
  --balance 845 --rate .2184 --start 8 --year 1994
wrong "kelvarin schedule: unknown option '--term' $hint" --term 12
wrong "kelvarin schedule: option --format 'pdf': the format is text, summary, csv or json $hint" --format pdf
wrong "kelvarin schedule: option --rate '0,05': Use a decimal point, not a comma: type 0.05, not 0,05. $hint" \
  --balance 845 --rate 0,05 --payment 24 --start 8 --year 1994
wrong "kelvarin schedule: option --payment is given twice $hint" \
  --balance 845 --rate .2184 --payment 24 --payment 48 --start 8 --year 1994
wrong "kelvarin schedule: option --lump '500': A lump sum needs its month: AMOUNT@MONTH/YEAR, such as 2500@12/2030. $hint" \
  --balance 845 --rate .2184 --payment 24 --start 8 --year 1994 --lump 500

# --- The term, extra payments and lump sums ------------------------------------------
# 250,000 at .065 over 30 years from March 2026: the table of the payment
# found pays off in February 2056 at the latest, one cent less does not.
[[ $(schedule --balance 250000 --rate .065 --years 30 --start 3 --year 2026 --format csv) == 0 ]] ||
  fail "term: status $(cat err)"
payment=$(sed -n 2p out | cut -d, -f6)
[[ $(tail -1 out | cut -d, -f2) < "2056-03" && $(wc -l <out) -le 361 ]] || fail "term: ends $(tail -1 out)"
less=$(awk -v p="$payment" 'BEGIN { printf "%.2f", p - 0.01 }')
[[ $(schedule --balance 250000 --rate .065 --payment "$less" --start 3 --year 2026 --format csv) == 0 ]] ||
  fail "a cent less: status"
[[ $(wc -l <out) -gt 361 ]] || fail "a cent less than $payment still pays off by February 2056"
# With an extra 100 a month from January 2027 and a lump sum: both plans.
[[ $(schedule --balance 250000 --rate .065 --years 30 --start 3 --year 2026 --extra 100@1/2027 \
  --lump 5000@12/2030 --format summary) == 0 ]] || fail "extras: status $(cat err)"
grep -q '^Loan summary  *Regular payments  *With extras$' out || fail "extras: no two plans: $(cat out)"
grep -q '^Months saved  *[0-9][0-9]*$' out || fail "extras: no months saved: $(cat out)"
grep -q '^Interest saved  *[0-9][0-9]*\.[0-9][0-9]$' out || fail "extras: no interest saved: $(cat out)"
# JSON, read by a JSON parser, with the summary; --cents rows that add up.
[[ $(schedule --balance 250000 --rate .065 --years 30 --start 3 --year 2026 --extra 100 --format json --cents) == 0 ]] ||
  fail "json: status $(cat err)"
python3 - out <<'PY' || fail "json --cents: $(head -c 600 out)"
import json, sys
from decimal import Decimal
data = json.load(open(sys.argv[1]), parse_float=Decimal)
assert data["arithmetic"] == "cents" and data["paid_off"] is True
rows = data["rows"]
assert rows[0]["date"] == "2026-03" and rows[0]["number"] == 1
for row in rows:
    assert row["balance"] - row["principal"] == row["new_balance"], row
assert sum(row["principal"] for row in rows) == Decimal("250000.00")
assert sum(row["interest"] for row in rows) == rows[-1]["total_interest"]
assert "with_extras" in data["summary"] and data["summary"]["months_saved"] > 0
assert data["cents_summary"]["total_interest"] == rows[-1]["total_interest"]
PY

# --- Standard output that takes nothing -------------------------------------------
# Full (/dev/full) or closed (>&-): status 1 and one line naming the fault,
# for the schedule and for every help and version text of both programs.
refuses_output() {
  local redirection=$1 line=$2 status=0
  shift 2
  case $redirection in
    full) "$@" >/dev/full 2>err || status=$? ;;
    closed) "$@" >&- 2>err || status=$? ;;
  esac
  [[ $status == 1 && $(cat err) == "$line" ]] || fail "$* into $redirection output: status $status, $(cat err)"
}
for redirection in full closed; do
  why="No space left on device"
  [[ $redirection == closed ]] && why="closed"
  refuses_output $redirection "kelvarin schedule: standard output: $why" \
    "$KELVARIN" schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994
  refuses_output $redirection "kelvarin schedule: standard output: $why" "$KELVARIN" schedule --help
  refuses_output $redirection "kelvarin schedule: standard output: $why" "$KELVARIN" schedule --version
  refuses_output $redirection "kelvarin: standard output: $why" "$KELVARIN" --help
  refuses_output $redirection "kelvarin: standard output: $why" "$KELVARIN" --version
  refuses_output $redirection "kvdemo: standard output: $why" "$KVDEMO" --help
  refuses_output $redirection "kvdemo: standard output: $why" "$KVDEMO" --version
done

# --- Help, version, and the interactive program without a terminal -----------------
[[ $(schedule --help) == 0 && $(head -1 out) == "Usage: kelvarin schedule --balance AMOUNT --rate FRACTION --payment AMOUNT" ]] ||
  fail "schedule --help: $(head -1 out)"
[[ $(schedule --version) == 0 && $(cat out) == "kelvarin $version (KELVARIN version 5.0)" ]] ||
  fail "schedule --version: $(cat out)"
# The help names every exit status.
schedule --help >/dev/null
grep -q '^Exit status: 0 ' out && grep -q ', 2 for a wrong command line' out && grep -q ' 1 when standard output' out ||
  fail "schedule --help does not name every exit status"
"$KELVARIN" --help >out 2>err || fail "kelvarin --help: status not 0"
grep -qF "       kelvarin schedule --balance AMOUNT --rate FRACTION --payment AMOUNT" out ||
  fail "kelvarin --help does not tell of schedule: $(cat out)"
status=0
TERM=xterm "$KELVARIN" >out 2>err </dev/null || status=$?
[[ $status == 2 && $(cat err) == "kelvarin: standard output is not a terminal; a colour terminal of at least 80 x 25 is needed" ]] ||
  fail "kelvarin without a terminal: status $status, $(cat err)"
echo "PASS $E2E_NAME"
