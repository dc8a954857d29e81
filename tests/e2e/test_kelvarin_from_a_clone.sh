# The loan program from a clean clone of the repository, built and started
# at a shell prompt in tmux with the README's own command line for it: the
# menu shows in the sample CLRVALUE's colours, and ESC ends the program
# with status 0 and the terminal as it was. The clone is of what is
# committed.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/kelvarin.sh"

command -v git >/dev/null || fail "git is not installed (tools/install-deps installs it)"
git -C "$SOURCE_DIR" rev-parse --git-dir >/dev/null 2>&1 || fail "the source directory is not a git repository"
git clone --quiet "$SOURCE_DIR" "$E2E_WORK/clone" || fail "git clone failed"
command_line=$(grep -E '^    cmake .*&& \./build-run/kelvarin$' "$E2E_WORK/clone/README.md" | sed 's/^    //')
[[ -n $command_line ]] || fail "the README has no command line that builds and runs ./build-run/kelvarin"

start_session "$E2E_WORK/clone"
modes_before=$(tty_modes)
forget_status
type_text "$command_line"
send_keys Enter
# Building takes a while on a slow machine.
poll_until 840 "the menu never came: $(screen | tail -5)" menu_shown

# The sample settings: white on blue bars and background, yellow on blue
# middle bars, a white title on a red box, light cyan choices on blue.
[[ $(cell_colours -t 2 1 80) == "97;44" ]] || fail "outer bar in $(cell_colours -t 2 1 80)"
[[ $(cell_colours -t 3 1 80) == "93;44" ]] || fail "middle bar in $(cell_colours -t 3 1 80)"
[[ $(cell_colours -t 7 28 53) == "97;41" ]] || fail "title in $(cell_colours -t 7 28 53)"
[[ $(screen_cut 7 28 53) == "KELVARIN Loan Amortization" ]] || fail "title: $(screen_cut 7 28 53)"
[[ $(cell_colours -t 12 22 46) == "96;44" ]] || fail "choices in $(cell_colours -t 12 22 46)"
for row in 12 13 14 15 16; do
  [[ -n $(screen_cut $row 22 60 | tr -d ' ') ]] || fail "no choice on row $row"
done
[[ $(screen_cut 13 22 52) == "2    Display on the screen only" ]] || fail "choice 2: $(screen_cut 13 22 52)"
send_keys Escape
expect_end 0 "of the loan program built from the clone"
echo "PASS $E2E_NAME"
