#!/usr/bin/env bash
# From a fresh user folder: the intro plays, the title's menu appears, the campaign's profiles page
# makes a profile from a typed name, its first tutorial starts and shows its first dialogue line,
# the game is paused and quit back to the campaign, the program quits from the title, and the user
# folder holds the new profile and the settings.
#   campaign.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/../../scripts/wine-screens.sh"
. "$here/game_screen.sh"

harness_scenario e2e-campaign "$1" "$2"
program=$HARNESS_PROGRAM
folder=$(harness_user_folder)
rm -rf "$folder"

harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
harness_skip_intro || harness_fail "the title did not appear after the intro"
screens_expect title-menu

click_widget_until 0.40 0.55 240 40 profiles-page # Campaign
click_widget_until 0.15 0.85 200 36 name-box      # New Profile
harness_type "Ada"
click_widget_until 0.35 0.55 140 36 missions-page # Done
# The first mission's picture is centred on the missions page's first column anchor. The page
# stays until the lesson has loaded, and a second click in the lesson would end its first line, so
# a click is made again only after a long wait.
for _ in 1 2 3; do
    harness_click_at 0.30 0.35
    harness_wait_for 60 eval '! screens_shows missions-page' && break
done
game_wait_dialogue_line
[ -f "$folder/profiles.prof" ] || harness_fail "no profiles file in $folder"
grep -q "Ada" "$folder/profiles.prof" || harness_fail "the typed name is not in the profiles file"
game_pause_and_quit_to_campaign
game_quit_from_campaign
grep -q "Ada" "$folder/profiles.prof" || harness_fail "the profile is gone from the profiles file"
summary=$(harness_settings_summary) || harness_fail "no settings file in $folder"
[ "$summary" = "40 00280005" ] || harness_fail "settings file is not 40 bytes of version 0x00280005: $summary"
echo "$program: profile made, tutorial started, paused and left, profile and settings kept"
