#!/usr/bin/env bash
# A program starts under wine inside the game's virtual desktop, as scripts/play starts it, shows
# its window, plays its intro (whatever its command line says: the game reads none), draws the title with its menu, quits from the title menu, exits with
# 0 and leaves its settings file in the user folder. The display may have any size (the test command's own is 1280x1024;
# KEXO_DISPLAY_SIZE chooses another, with FOLDER, the artifacts' folder under BUILD_DIR, e2e unless given).
# STEPS, on the same start of the program: "console" runs a command from the console on the title
# and finds it in the history file afterwards (console_steps.sh); "campaign" then makes a profile,
# plays into the first lesson and back, quits by way of the campaign and finds the profile kept
# (campaign_steps.sh); for a gamepad program the scripted controller alone takes the way from the
# intro on into the weapons lesson, where the soldier holds a gun, with a profile made before the
# start (pad_steps.sh).
#   start_and_quit.sh BUILD_DIR PROGRAM [FOLDER [STEPS...]]
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/../../scripts/wine-screens.sh"
. "$here/game_screen.sh"
. "$here/console_steps.sh"
. "$here/campaign_steps.sh"
. "$here/../../scripts/wine-pad.sh"
. "$here/pad_steps.sh"

harness_scenario "${3:-e2e}" "$1" "$2"
steps=" ${*:4} "
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS
rm -f "$(harness_user_folder)/settings.stuff"
pad_walk=
if [[ $steps == *" campaign "* && $program == *-pad ]]; then
    pad_walk=1
    pad_begin || harness_fail "the scripted controller could not be built"
    pad_existing_profile
fi
harness_start "$HARNESS_GAME_DIR" "$program" desktop -tutorial 1
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
# The desktop window can take its title and show a moment after the game's window on a busy machine.
harness_wait_for 30 harness_has_desktop || harness_fail "the program is not inside the game's virtual desktop"
echo "$program: runs inside the virtual desktop on a display of $(harness_display_size)"
harness_wait_drawing || harness_fail "the window shows no drawn frame"
harness_screenshot "$artifacts/intro.png" || harness_fail "no screenshot"
harness_skip_intro || harness_fail "the title did not appear after the intro"
screens_expect title-menu
harness_screenshot "$artifacts/title.png" || harness_fail "no screenshot"
mean=$(harness_image_mean "$artifacts/title.png")
echo "$program: title screen mean brightness $mean"
awk -v m="$mean" 'BEGIN { exit !(m > 0.02) }' || harness_fail "the title is black or empty (mean $mean)"
if [[ $steps == *" console "* ]]; then console_disable_and_enable_draw; fi
if [ -n "$pad_walk" ]; then
    pad_weapons_lesson_and_quit
elif [[ $steps == *" campaign "* ]]; then
    campaign_first_lesson_and_quit
else
    game_quit_from_title
fi
[ "$HARNESS_EXIT" -eq 0 ] || harness_fail "exit code $HARNESS_EXIT"
echo "$program: quit with exit code 0"
summary=$(harness_settings_summary) || harness_fail "no settings file in $(harness_user_folder)"
[ "$summary" = "40 00280005" ] || harness_fail "settings file is not 40 bytes of version 0x00280005: $summary"
if [[ $steps == *" console "* ]]; then console_history_kept; fi
if [[ $steps == *" campaign "* ]]; then campaign_profile_kept; fi
