#!/usr/bin/env bash
# The console's screen command opens the level editor over the title screen: its level and menu
# are drawn, and the program closes cleanly from the editor.
#   level_editor.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"

harness_scenario e2e-level-editor "$1" "$2"
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS

same_picture() {
    cmp -s <(convert "$1" rgb:-) <(convert "$2" rgb:-)
}

harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
sleep 2
harness_focus
# The keys reach the game once its window is drawn and focused again, as on the way to the title.
harness_skip_intro || harness_fail "the title did not appear after the intro"
harness_screenshot "$artifacts/title.png" || harness_fail "no screenshot"

harness_tap_key_until F8 60 harness_console_shown || harness_fail "F8 did not open the console"
harness_type "screen CLevelEditor"
harness_wait_for 30 harness_console_line_shown || harness_fail "the typed command does not show in the console"
harness_key Return
# The editor loads its level and models (and writes their caches on a first run) before it draws;
# once it runs, its world moves under the open console from one picture to the next.
waited=0
sleep 1
harness_screenshot "$artifacts/previous.png" || harness_fail "no screenshot"
while :; do
    sleep 1
    harness_screenshot "$artifacts/latest.png" || harness_fail "no screenshot"
    same_picture "$artifacts/previous.png" "$artifacts/latest.png" || break
    mv "$artifacts/latest.png" "$artifacts/previous.png"
    waited=$((waited + 1))
    [ "$waited" -lt 60 ] || harness_fail "nothing moved in a minute after the screen command"
done
harness_tap_key_until F8 30 eval '! harness_console_shown' || harness_fail "F8 did not close the console"
harness_screenshot "$artifacts/editor.png" || harness_fail "no screenshot"
same_picture "$artifacts/title.png" "$artifacts/editor.png" && harness_fail "the title screen is still shown"
mean=$(harness_image_mean "$artifacts/editor.png")
awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || harness_fail "the editor's frame is black (mean $mean)"

xdotool key alt+F4
harness_wait_exit 30 || harness_fail "the program did not close from the editor"
[ "$HARNESS_EXIT" -eq 0 ] || harness_fail "the program exited with $HARNESS_EXIT"
echo "$program: the level editor opened from the console, drew its frame and closed"
