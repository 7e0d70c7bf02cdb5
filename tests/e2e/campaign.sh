#!/usr/bin/env bash
# From a fresh user folder: the intro plays, the title's menu appears, the campaign's profiles page
# makes a profile from a typed name, its first tutorial starts and shows its first dialogue line,
# the game is paused and quit back to the campaign, the program quits from the title, and the user
# folder holds the new profile and the settings.
#   campaign.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/game_screen.sh"

harness_scenario e2e-campaign "$1" "$2"
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS
folder=$(harness_user_folder)
rm -rf "$folder"

# A click in the middle of a menu widget: its corner as fractions of the screen, its size in pixels.
click_widget() {
    eval "$(xdotool getwindowgeometry --shell "$HARNESS_WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
    harness_click_at "$(awk -v f="$1" -v w="$3" -v s="$WIDTH" 'BEGIN { print f + w / 2 / s }')" \
        "$(awk -v f="$2" -v h="$4" -v s="$HEIGHT" 'BEGIN { print f + h / 2 / s }')"
}

harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
harness_skip_intro || harness_fail "the title did not appear after the intro"
harness_screenshot "$artifacts/1-title.png" || harness_fail "no screenshot"

click_widget 0.40 0.55 240 40 # Campaign
sleep 2
harness_screenshot "$artifacts/2-profiles.png" || harness_fail "no screenshot"
click_widget 0.15 0.85 200 36 # New Profile
sleep 3
harness_type "Ada"
sleep 0.5
harness_screenshot "$artifacts/3-name.png" || harness_fail "no screenshot"
click_widget 0.35 0.55 140 36 # Done
sleep 3
harness_screenshot "$artifacts/4-missions.png" || harness_fail "no screenshot"
harness_shows_button 0.55 0.90 || harness_fail "the missions page did not follow the new profile"
# The first mission's picture is centred on the missions page's first column anchor.
harness_click_at 0.30 0.35
game_wait_dialogue_line
[ -f "$folder/profiles.prof" ] || harness_fail "no profiles file in $folder"
grep -q "Ada" "$folder/profiles.prof" || harness_fail "the typed name is not in the profiles file"
game_pause_and_quit_to_campaign
game_quit_from_campaign
grep -q "Ada" "$folder/profiles.prof" || harness_fail "the profile is gone from the profiles file"
summary=$(harness_settings_summary) || harness_fail "no settings file in $folder"
[ "$summary" = "40 00280005" ] || harness_fail "settings file is not 40 bytes of version 0x00280005: $summary"
echo "$program: profile made, tutorial started, paused and left, profile and settings kept"
