#!/usr/bin/env bash
# A program starts under wine, shows its window, draws frames, quits on Escape, exits with 0 and
# leaves its settings file in the user folder.
#   start_and_quit.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"

build_dir=$1
program=$2
game_dir="$build_dir/game"
artifacts="$build_dir/e2e/$program"
rm -rf "$artifacts"
mkdir -p "$artifacts"

fail() {
    echo "FAIL ($program): $*" >&2
    exit 1
}

harness_begin "$build_dir" || fail "no wine environment"
rm -f "$(harness_user_folder)/settings.stuff"
harness_start "$game_dir" "$program"
harness_wait_window Vezirizo 60 || fail "no window titled Vezirizo appeared"
sleep 2
harness_screenshot "$artifacts/running.png" || fail "no screenshot"
mean=$(harness_image_mean "$artifacts/running.png")
echo "$program: screen mean brightness $mean"
awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || fail "the screen is black or empty (mean $mean)"

harness_focus
harness_key Escape
harness_wait_exit 30 || fail "the program did not quit on Escape"
[ "$HARNESS_EXIT" -eq 0 ] || fail "exit code $HARNESS_EXIT"
echo "$program: quit with exit code 0"
summary=$(harness_settings_summary) || fail "no settings file in $(harness_user_folder)"
[ "$summary" = "40 00280005" ] || fail "settings file is not 40 bytes of version 0x00280005: $summary"
