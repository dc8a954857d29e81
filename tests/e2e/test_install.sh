# cmake --install into a fresh prefix puts bin/kvdemo, the sample settings
# share/kvdemo/CLRVALUE and the manual page share/man/man1/kvdemo.1 there,
# and the loan program, bin/kelvarin, with share/man/man1/kelvarin.1;
# the manual pages read without a warning and name every option of --help;
# the installed loan program's schedule command works; and the installed
# demonstration, run
# from a folder without any settings file as
# "P/bin/kvdemo --settings P/share/kvdemo/CLRVALUE", shows the title screen
# in the sample's colours and runs to its end with status 0.
source "$(dirname "$0")/lib.sh"

prefix="$E2E_WORK/prefix"
cmake --install "$E2E_BUILD" --prefix "$prefix" >"$E2E_WORK/install.log" 2>&1 ||
  fail "cmake --install failed: $(cat "$E2E_WORK/install.log")"
[[ -x $prefix/bin/kvdemo ]] || fail "no bin/kvdemo"
cmp "$SOURCE_DIR/CLRVALUE" "$prefix/share/kvdemo/CLRVALUE" || fail "share/kvdemo/CLRVALUE is not the sample"
cmp "$SOURCE_DIR/docs/kvdemo.1" "$prefix/share/man/man1/kvdemo.1" || fail "share/man/man1/kvdemo.1 is not the manual page"
warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man1/kvdemo.1" 2>&1)
[[ -z $warnings ]] || fail "the manual page has faults: $warnings"
# Every option of --help is in the manual page.
for option in $("$prefix/bin/kvdemo" --help | grep -oE '^  --[a-z]+'); do
  grep -qF -- "\\-\\-${option#--}" "$prefix/share/man/man1/kvdemo.1" || fail "the manual page lacks $option"
done

# The loan program beside it.
[[ -x $prefix/bin/kelvarin ]] || fail "no bin/kelvarin"
cmp "$SOURCE_DIR/docs/kelvarin.1" "$prefix/share/man/man1/kelvarin.1" ||
  fail "share/man/man1/kelvarin.1 is not the loan program's manual page"
warnings=$(groff -man -Tutf8 -ww -z "$prefix/share/man/man1/kelvarin.1" 2>&1)
[[ -z $warnings ]] || fail "the loan program's manual page has faults: $warnings"
for option in $({ "$prefix/bin/kelvarin" --help; "$prefix/bin/kelvarin" schedule --help; } | grep -oE '^  --[a-z]+'); do
  grep -qF -- "\\-\\-${option#--}" "$prefix/share/man/man1/kelvarin.1" || fail "kelvarin.1 lacks $option"
done
[[ $("$prefix/bin/kelvarin" schedule --balance 845 --rate .2184 --payment 24 --start 8 --year 1994 | tail -1) == \
   "Total  Interest =   517.42" ]] || fail "the installed kelvarin's schedule does not end with the total"

mkdir "$E2E_WORK/anywhere"
start_session "$E2E_WORK/anywhere"
modes_before=$(tty_modes)
forget_status
type_text "$prefix/bin/kvdemo --settings $prefix/share/kvdemo/CLRVALUE"
send_keys Enter
wait_for_text "To continue, press any key."
# The sample: white on blue outer bars, yellow on blue middle bars, a white
# title on a red box (the picture stands one row up, scrolled by the prompt).
[[ $(cell_colours -t 3 1 80) == "97;44" ]] || fail "outer bar in $(cell_colours -t 3 1 80)"
[[ $(cell_colours -t 4 1 80) == "93;44" ]] || fail "middle bar in $(cell_colours -t 4 1 80)"
[[ $(cell_colours -t 8 31 48) == "97;41" ]] || fail "title in $(cell_colours -t 8 31 48)"
type_text "$(whole_run_keys N)"
expect_end 0 "of the installed program"
screen | grep -qF "Print-out order form? (Y/N)" || fail "the installed program did not reach the order form question"
echo "PASS $E2E_NAME"
