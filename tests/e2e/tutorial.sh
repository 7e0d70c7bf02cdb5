#!/usr/bin/env bash
# The first lesson started with "-tutorial 1": the instructor's first line shows in the dialogue
# box, Escape pauses the game with its menu, "Quit Mission" leaves the game for the campaign, and
# the program quits from the title.
#   tutorial.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/../../scripts/wine-screens.sh"
. "$here/game_screen.sh"

harness_scenario e2e-tutorial "$1" "$2"

harness_start "$HARNESS_GAME_DIR" "$HARNESS_PROGRAM" desktop -tutorial 1
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
harness_focus
game_wait_dialogue_line
game_pause_and_quit_to_campaign
game_quit_from_campaign
