#!/usr/bin/env bash
# The console's screen command opens the level editor over the title screen: its menu is drawn in
# place of the title's, and the program closes cleanly from the editor.
#   level_editor.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/../../scripts/wine-screens.sh"

harness_scenario e2e-level-editor "$1" "$2"
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS

harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
# The keys reach the game once its window is drawn and focused again, as on the way to the title.
harness_skip_intro || harness_fail "the title did not appear after the intro"
screens_expect title-menu

harness_tap_key_until F8 60 harness_console_shown || harness_fail "F8 did not open the console"
harness_type_line "screen CLevelEditor"
harness_wait_for 30 harness_console_line_shown || harness_fail "the typed command does not show in the console"
# The editor loads its level and models (and writes their caches on a first run) before it draws
# again, with the typed line still on the screen: on a loaded machine, a Direct3D program's load
# (its shaders compiled too) has taken more than 30 s. A tap lost while it loads is made again. Its
# menu then shows at the top left, where the console was.
harness_tap_key_until Return 90 eval '! harness_console_line_shown' || harness_fail "Return did not enter the command"
harness_tap_key_until F8 90 eval '! harness_console_shown' || harness_fail "F8 did not close the console"
screens_expect editor-menu 60
harness_screenshot "$artifacts/editor.png" || harness_fail "no screenshot"

xdotool key alt+F4
harness_wait_exit 30 || harness_fail "the program did not close from the editor"
[ "$HARNESS_EXIT" -eq 0 ] || harness_fail "the program exited with $HARNESS_EXIT"
echo "$program: the level editor opened from the console, drew its frame and closed"
