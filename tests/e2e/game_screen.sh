# Checks of the screens shared by the end-to-end scenarios that play a lesson: its first dialogue
# line with the heads-up display, the pause menu, "Quit Mission" back to the campaign and the way
# from there to the title. Sourced after scripts/wine-harness.sh and scripts/wine-screens.sh; the
# window is the 1024x768 virtual desktop.

# The share of white in the text lines of the dialogue box (centred at 0.5, 0.82; a grab of the
# 160 by 75 pixels from 300, 585), white letters over the dark box; nothing of the lesson's land
# there is white.
dialogue_text() {
    convert "$1" -fx 'min(r,min(g,b)) > 0.85' -format '%[fx:mean]' info:
}
above() {
    awk -v v="$1" -v t="$2" 'BEGIN { exit !(v > t) }'
}
dialogue_line_shown() {
    harness_grab_region 300 585 160 75 "$HARNESS_ARTIFACTS/dialogue.png" &&
        above "$(dialogue_text "$HARNESS_ARTIFACTS/dialogue.png")" 0.02
}

# A click in the middle of a menu button whose corner lies at fractions FX, FY of the screen and
# whose size is W by H pixels, until the screen NAME shows (up to S seconds, 40).
click_widget_until() {
    screens_click_button_until "$(awk -v f="$1" 'BEGIN { printf "%d", f * 1024 }')" \
        "$(awk -v f="$2" 'BEGIN { printf "%d", f * 768 }')" "$3" "$4" "$5" "${6:-40}"
}

# Waits for the lesson to load, fade in and show its first line after its three-second pause, with
# the heads-up display and no pause menu: the first lesson's (references lesson-dialogue and
# lesson-hud) unless the references of another are named.
game_wait_dialogue_line() {
    harness_wait_for 90 dialogue_line_shown || harness_fail "no dialogue line in the dialogue box"
    screens_expect "${1:-lesson-dialogue}"
    screens_expect "${2:-lesson-hud}"
    screens_shows pause-menu && harness_fail "a pause menu shows before Escape"
    echo "$HARNESS_PROGRAM: the first dialogue line shows with the heads-up display"
}

# Escape pauses the lesson; "Quit Mission" leaves it for the campaign's missions page.
game_pause_and_quit_to_campaign() {
    screens_tap_key_until Escape pause-menu
    dialogue_line_shown && harness_fail "the dialogue box stays over the pause menu"
    echo "$HARNESS_PROGRAM: Escape paused the lesson with its menu"
    click_widget_until 0.40 0.60 240 40 missions-page 60 # Quit Mission
    echo "$HARNESS_PROGRAM: Quit Mission led back to the campaign"
}

# From the missions page: Back to the profiles page, Back to the title, and the title's Quit.
game_quit_from_campaign() {
    click_widget_until 0.55 0.90 200 36 profiles-page # the missions page's Back
    click_widget_until 0.65 0.85 200 36 title-menu    # the profiles page's Back
    game_quit_from_title
    [ "$HARNESS_EXIT" -eq 0 ] || harness_fail "exit code $HARNESS_EXIT"
    echo "$HARNESS_PROGRAM: left the campaign for the title and quit with exit code 0"
}

# The title's Quit, clicked again while the program runs on (a click a slow frame missed, or the
# cursor not yet over the button).
game_quit_from_title() {
    local started=$SECONDS
    while [ $((SECONDS - started)) -lt 60 ]; do
        harness_quit_from_title && harness_wait_exit 10 && return 0
    done
    harness_fail "the program did not end from the title's Quit"
}
