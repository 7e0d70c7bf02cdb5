#!/usr/bin/env bash
# F8 opens the console in a running program and a typed command runs: the input line is drawn
# while typed, "disable draw" stops the screen's drawing, and the command reaches the history file
# in the user folder.
#   console.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"

build_dir=$1
program=$2
artifacts="$build_dir/e2e-console/$program"
rm -rf "$artifacts"
mkdir -p "$artifacts"

fail() {
    echo "FAIL ($program): $*" >&2
    exit 1
}

same_picture() {
    cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-)
}

harness_begin "$build_dir" || fail "no wine environment"
rm -f "$(harness_user_folder)/dpane.history"
harness_start "$build_dir/game" "$program"
harness_wait_window Vezirizo 60 || fail "no window titled Vezirizo appeared"
sleep 2
harness_focus
sleep 1
harness_screenshot "$artifacts/before.png" || fail "no screenshot"

harness_key F8
sleep 0.5
harness_type "disable draw"
sleep 0.5
harness_screenshot "$artifacts/typed.png" || fail "no screenshot"
same_picture "$artifacts/before.png" "$artifacts/typed.png" &&
    fail "the open console with its input line changed nothing on the screen"

harness_key Return
sleep 0.5
harness_key F8
sleep 0.5
harness_screenshot "$artifacts/undrawn.png" || fail "no screenshot"
same_picture "$artifacts/before.png" "$artifacts/undrawn.png" &&
    fail "with drawing switched off the screen still shows the screen's picture"

harness_key Escape
harness_wait_exit 30 || fail "the program did not quit on Escape"
history="$(harness_user_folder)/dpane.history"
tr -d '\r' < "$history" | grep -qx "disable draw" || fail "the command is not in $history"
echo "$program: console command entered, took effect and was kept in the history"
