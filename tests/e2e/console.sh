#!/usr/bin/env bash
# F8 opens the console on the title screen and a typed command runs: "disable draw" stops the
# screen's drawing, so the title, whose camera orbits all the time, stands still, and the command
# reaches the history file in the user folder. Each step waits for what it needs to see (the console
# drawn, the typed line shown, the picture standing still or moving), however slow the frames.
#   console.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/../../scripts/wine-screens.sh"
. "$here/game_screen.sh"

harness_scenario e2e-console "$1" "$2"
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS

same_picture() {
    cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-)
}

# Two pictures a second apart, the later kept as the latest.
two_pictures() {
    harness_screenshot "$artifacts/earlier.png" || harness_fail "no screenshot"
    sleep 1
    harness_screenshot "$artifacts/later.png" || harness_fail "no screenshot"
}
stands_still() {
    two_pictures
    same_picture "$artifacts/earlier.png" "$artifacts/later.png"
}
moves() {
    two_pictures
    ! same_picture "$artifacts/earlier.png" "$artifacts/later.png"
}

rm -f "$(harness_user_folder)/dpane.history"
harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
harness_skip_intro || harness_fail "the title did not appear after the intro"
screens_expect title-menu
harness_screenshot "$artifacts/before.png" || harness_fail "no screenshot"
harness_console_shown && harness_fail "the console shows before F8"
stands_still && harness_fail "the title stands still before any command"

harness_tap_key_until F8 60 harness_console_shown || harness_fail "F8 did not open the console"
echo "$program: F8 opened the console"
harness_type "disable draw"
harness_wait_for 30 harness_console_line_shown || harness_fail "the typed command does not show in the console"
# Return is tapped until its effect shows: a tap a slow frame missed is made again, and a second
# Return on the emptied line does nothing.
harness_tap_key_until Return 40 stands_still || harness_fail "with drawing switched off the title still moves"
same_picture "$artifacts/before.png" "$artifacts/later.png" &&
    harness_fail "with drawing switched off the screen still shows the screen's picture"
echo "$program: \"disable draw\" stopped the drawing"

# Drawing back on, so that the console can be seen to close; the mouse reaches the menu only then.
harness_type "enable draw"
harness_tap_key_until Return 40 moves || harness_fail "\"enable draw\" did not bring the drawing back"
harness_tap_key_until F8 60 eval '! harness_console_shown' || harness_fail "F8 did not close the console"
screens_expect title-menu
game_quit_from_title
[ "$HARNESS_EXIT" -eq 0 ] || harness_fail "exit code $HARNESS_EXIT"
history="$(harness_user_folder)/dpane.history"
tr -d '\r' < "$history" | grep -qx "disable draw" || harness_fail "the command is not in $history"
echo "$program: console command entered, took effect and was kept in the history"
