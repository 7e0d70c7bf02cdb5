#!/usr/bin/env bash
# Started straight on a display that cannot take the game's 1024x768 full-screen mode, a program
# says that graphics failed, ends with its exit code for a device that could not be made, and
# leaves the reasons in _error.txt beside it. Skipped (77) on a display of exactly that size.
#   failed_start.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"

harness_scenario e2e-failed-start "$1" "$2"
program=$HARNESS_PROGRAM
error_log="$HARNESS_GAME_DIR/_error.txt"
kept_log="$HARNESS_ARTIFACTS/_error.txt"
device_failed=3

[ "$(harness_display_size)" != 1024x768 ] || exit 77
rm -f "$error_log"
harness_start "$HARNESS_GAME_DIR" "$program" screen
harness_wait_window error 60 || harness_fail "no message captioned error appeared"
xdotool windowfocus "$HARNESS_WINDOW" 2>/dev/null
harness_key Return
harness_wait_exit 30 || harness_fail "the program did not end after its message"
[ "$HARNESS_EXIT" -eq "$device_failed" ] || harness_fail "exit code $HARNESS_EXIT, not $device_failed"
[ -f "$error_log" ] || harness_fail "no $error_log"
# Kept with the test's files, so that the player's game folder is left as it was.
mv "$error_log" "$kept_log"
grep -q '^Graphics: ' "$kept_log" || harness_fail "_error.txt holds no reason: $(cat "$kept_log")"
echo "$program: graphics failed with exit code $HARNESS_EXIT; _error.txt says:"
cat "$kept_log"
