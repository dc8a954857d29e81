# cmake --install into a fresh prefix puts bin/kvdemo, the sample settings
# share/kvdemo/CLRVALUE and the manual page share/man/man1/kvdemo.1 there,
# and the loan program, bin/kelvarin, with share/man/man1/kelvarin.1;
# the manual pages read without a warning and name every option of --help;
# the installed loan program's schedule command works. Run from a folder
# without any settings file and without --settings, the installed
# demonstration shows the title screen in the sample's colours and runs to
# its end with status 0, and the installed loan program shows its menu in
# them. The places the settings file is looked for, in their order: the
# current directory, $XDG_CONFIG_HOME/kvdemo (else ~/.config/kvdemo), the
# data folder beside the program (a moved copy finds its own), and the
# configured prefix's; with none of them, "File not found" and a cause line
# that names each.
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
   "Total  Interest =       517.42" ]] || fail "the installed kelvarin's schedule does not end with the total"

# Run from a folder without any settings file and without --settings, each
# installed program finds the sample the install put beside it.
anywhere=$E2E_WORK/anywhere
mkdir "$anywhere"
start_session "$anywhere"
modes_before=$(tty_modes)
forget_status
type_text "$prefix/bin/kvdemo"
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

source "$(dirname "$0")/kelvarin.sh"
send_keys C-l
forget_status
type_text "$prefix/bin/kelvarin"
send_keys Enter
wait_for_menu
[[ $(cell_colours -t 2 1 80) == "97;44" ]] || fail "the installed kelvarin's outer bar in $(cell_colours -t 2 1 80)"
send_keys Escape
expect_end 0 "of the installed loan program"

# The order of the places: the current directory, then the configuration
# folder, then the data folder beside the program. Each settings file here
# gives the title screen's outer bars another background (position 17).
# settings_with_bars <background>: the sample with that background there.
settings_with_bars() { sed '2s/^0, 0, 0, 1,/0, 0, 0, '"$1"',/' "$SOURCE_DIR/CLRVALUE"; }
# bars_of <command line>: the outer bars' colours of the title screen that
# the command line shows, from a cleared screen; Ctrl+C then ends it.
bars_of() {
  send_keys C-l
  forget_status
  type_text "$1"
  send_keys Enter
  wait_for_text "To continue, press any key."
  cell_colours -t 3 1 80
  send_keys C-c
  [[ $(exit_status) == 130 ]] || fail "$1: exit status $(exit_status) after Ctrl+C"
}
mkdir -p "$XDG_CONFIG_HOME/kvdemo" "$E2E_WORK/home/.config/kvdemo"
settings_with_bars 2 >"$XDG_CONFIG_HOME/kvdemo/CLRVALUE"
settings_with_bars 5 >"$E2E_WORK/home/.config/kvdemo/CLRVALUE"
[[ $(bars_of "$prefix/bin/kvdemo") == "97;42" ]] || fail "\$XDG_CONFIG_HOME/kvdemo/CLRVALUE not before the installed one"
[[ $(bars_of "env -u XDG_CONFIG_HOME HOME=$E2E_WORK/home $prefix/bin/kvdemo") == "97;45" ]] ||
  fail "without XDG_CONFIG_HOME, ~/.config/kvdemo/CLRVALUE not read"
settings_with_bars 6 >"$anywhere/CLRVALUE"
[[ $(bars_of "$prefix/bin/kvdemo") == "97;43" ]] ||
  fail "the current directory's CLRVALUE not first"
rm "$anywhere/CLRVALUE" "$XDG_CONFIG_HOME/kvdemo/CLRVALUE"

# A copy moved anywhere finds its own data folder, found from where the
# program lies, not the install's.
cp -a "$prefix" "$E2E_WORK/moved"
settings_with_bars 3 >"$E2E_WORK/moved/share/kvdemo/CLRVALUE"
[[ $(bars_of "$E2E_WORK/moved/bin/kvdemo") == "97;46" ]] || fail "a moved copy did not read its own data folder"

# A program with no data folder beside it and none in the configured
# prefix: "File not found", and the cause line names every place tried.
mkdir -p "$E2E_WORK/lone/bin"
cp "$prefix/bin/kelvarin" "$E2E_WORK/lone/bin/"
send_keys C-l
forget_status
type_text "$E2E_WORK/lone/bin/kelvarin 2>$E2E_WORK/stderr"
send_keys Enter
wait_for_text "Hit any key to return to system"
report=$(screen | grep -F " in module " | head -1 | sed 's/ *$//')
[[ $report =~ ^File\ not\ found\ in\ module\ KELVARIN\ at\ address\ [0-9A-F]{4}:[0-9A-F]{4}$ ]] ||
  fail "report: $report"
press_until_end x
expect_end 1 "after File not found"
expected="kelvarin: CLRVALUE: no such file in $(settings_places "$E2E_WORK/lone/bin/kelvarin" "$anywhere"); try --settings FILE"
[[ $(cat "$E2E_WORK/stderr") == "$expected" ]] || fail "cause line: $(cat "$E2E_WORK/stderr") (not: $expected)"
echo "PASS $E2E_NAME"
