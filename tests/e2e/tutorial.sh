#!/usr/bin/env bash
# The first lesson started with "-tutorial 1": the instructor's first line shows in the dialogue
# box, Escape pauses the game with its menu, and "Quit Mission" leaves the game, which ends the
# program when no campaign screen is waiting for it.
#   tutorial.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"

harness_scenario e2e-tutorial "$1" "$2"
program=$HARNESS_PROGRAM
artifacts=$HARNESS_ARTIFACTS

# The share of a region's pixels that pass an ImageMagick test, 0..1.
region_share() {
    convert "$1" -crop "$2" -fx "$3" -format '%[fx:mean]' info:
}
# The text lines of the dialogue box (1024x768 window; the box is centred at 0.5, 0.82), white
# letters over the dark box; nothing of the lesson's land there is white.
dialogue_text() {
    region_share "$1" 160x75+300+585 'min(r,min(g,b)) > 0.85'
}
# The "Resume" button of the pause menu, with its red frame.
resume_button() {
    region_share "$1" 240x40+410+307 'r > 0.5 && g < 0.3 && b < 0.3'
}
above() {
    awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'
}

harness_start "$HARNESS_GAME_DIR" "$program" desktop -tutorial 1
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
harness_focus
# The lesson loads, fades in and pauses for three seconds before the first line.
shown=
for attempt in $(seq 1 20); do
    harness_screenshot "$artifacts/dialogue.png" || harness_fail "no screenshot"
    text=$(dialogue_text "$artifacts/dialogue.png")
    if above "$text" 0.02; then
        shown=yes
        break
    fi
    sleep 0.5
done
[ -n "$shown" ] || harness_fail "no dialogue line in the dialogue box (white share $text)"
echo "$program: the first dialogue line shows (white share $text of the box's text lines)"
above "$(resume_button "$artifacts/dialogue.png")" 0.01 && harness_fail "a pause menu shows before Escape"

harness_key Escape
sleep 1
harness_screenshot "$artifacts/paused.png" || harness_fail "no screenshot"
frame=$(resume_button "$artifacts/paused.png")
above "$frame" 0.05 || harness_fail "Escape shows no pause menu (red share $frame of the Resume button)"
above "$(dialogue_text "$artifacts/paused.png")" 0.02 && harness_fail "the dialogue box stays over the pause menu"
echo "$program: Escape paused the lesson with its menu"

# "Quit Mission" by its place in the pause layout (0.40, 0.60; 240 by 40).
xdotool mousemove --window "$HARNESS_WINDOW" 530 481
sleep 0.5
# Held for a moment, so that a game polling once a frame sees the button down, then up.
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
harness_wait_exit 30 || harness_fail "the program did not end after Quit Mission"
[ "$HARNESS_EXIT" -eq 0 ] || harness_fail "exit code $HARNESS_EXIT"
echo "$program: quit the lesson and ended with exit code 0"
