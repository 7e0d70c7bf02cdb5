#!/usr/bin/env bash
# F8 opens the console in a running program and a typed command runs: the input line is drawn
# while typed, "disable draw" stops the screen's drawing, and the command reaches the history file
# in the user folder.
#   console.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"

harness_scenario e2e-console "$1" "$2"
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS

same_picture() {
    cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-)
}

rm -f "$(harness_user_folder)/dpane.history"
harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
sleep 2
harness_focus
harness_skip_intro
harness_screenshot "$artifacts/before.png" || harness_fail "no screenshot"

harness_key F8
sleep 0.5
harness_type "disable draw"
sleep 0.5
harness_screenshot "$artifacts/typed.png" || harness_fail "no screenshot"
same_picture "$artifacts/before.png" "$artifacts/typed.png" &&
    harness_fail "the open console with its input line changed nothing on the screen"

harness_key Return
sleep 0.5
harness_key F8
sleep 0.5
harness_screenshot "$artifacts/undrawn.png" || harness_fail "no screenshot"
same_picture "$artifacts/before.png" "$artifacts/undrawn.png" &&
    harness_fail "with drawing switched off the screen still shows the screen's picture"

harness_quit_from_title
harness_wait_exit 30 || harness_fail "the program did not quit from the title menu"
history="$(harness_user_folder)/dpane.history"
tr -d '\r' < "$history" | grep -qx "disable draw" || harness_fail "the command is not in $history"
echo "$program: console command entered, took effect and was kept in the history"
