#!/usr/bin/env bash
# F8 opens the console on the title screen and a typed command runs: "disable draw" stops the
# screen's drawing, so the title, whose camera orbits all the time, stands still, and the command
# reaches the history file in the user folder.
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

stands_still() {
    harness_screenshot "$artifacts/undrawn.png" || harness_fail "no screenshot"
    sleep 1
    harness_screenshot "$artifacts/undrawn-later.png" || harness_fail "no screenshot"
    same_picture "$artifacts/undrawn.png" "$artifacts/undrawn-later.png"
}

rm -f "$(harness_user_folder)/dpane.history"
harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
sleep 2
harness_focus
harness_skip_intro || harness_fail "the title did not appear after the intro"
harness_screenshot "$artifacts/before.png" || harness_fail "no screenshot"
stands_still && harness_fail "the title stands still before any command"

# The title's live level under the software renderer can take longer per frame than a key tap,
# so a tap may go unseen. A tap never toggles twice, so a command that did not run leaves the
# console closed, and the next attempt opens it.
attempt=0
until [ "$attempt" -ge 4 ]; do
    harness_key F8
    sleep 0.5
    harness_type "disable draw"
    harness_key Return
    sleep 0.5
    stands_still && break
    attempt=$((attempt + 1))
done
[ "$attempt" -lt 4 ] || harness_fail "with drawing switched off the title still moves"
same_picture "$artifacts/before.png" "$artifacts/undrawn.png" &&
    harness_fail "with drawing switched off the screen still shows the screen's picture"

# The mouse reaches the menu only with the console closed.
for attempt in 1 2 3 4; do
    harness_key F8
    sleep 0.5
    harness_quit_from_title
    harness_wait_exit 5 && break
done
[ -z "$HARNESS_PROGRAM_PID" ] || harness_fail "the program did not quit from the title menu"
history="$(harness_user_folder)/dpane.history"
tr -d '\r' < "$history" | grep -qx "disable draw" || harness_fail "the command is not in $history"
echo "$program: console command entered, took effect and was kept in the history"
