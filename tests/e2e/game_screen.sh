# Checks of the game screen shared by the end-to-end scenarios that play a lesson: its first
# dialogue line, the pause menu and "Quit Mission" back to the campaign. Sourced after
# scripts/wine-harness.sh; the window is the 1024x768 virtual desktop.

# The share of a region's pixels that pass an ImageMagick test, 0..1.
region_share() {
    convert "$1" -crop "$2" -fx "$3" -format '%[fx:mean]' info:
}
# The text lines of the dialogue box (centred at 0.5, 0.82), white letters over the dark box;
# nothing of the lesson's land there is white.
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

# Waits for the lesson to load, fade in and show its first line after its three-second pause.
game_wait_dialogue_line() {
    local attempt text=0
    for attempt in $(seq 1 30); do
        harness_screenshot "$HARNESS_ARTIFACTS/dialogue.png" || harness_fail "no screenshot"
        text=$(dialogue_text "$HARNESS_ARTIFACTS/dialogue.png")
        if above "$text" 0.02; then
            echo "$HARNESS_PROGRAM: the first dialogue line shows (white share $text of the box's text lines)"
            above "$(resume_button "$HARNESS_ARTIFACTS/dialogue.png")" 0.01 &&
                harness_fail "a pause menu shows before Escape"
            return 0
        fi
        sleep 0.5
    done
    harness_fail "no dialogue line in the dialogue box (white share $text)"
}

# Escape pauses the lesson; "Quit Mission" leaves it for the campaign's missions page.
game_pause_and_quit_to_campaign() {
    harness_key Escape
    sleep 1
    harness_screenshot "$HARNESS_ARTIFACTS/paused.png" || harness_fail "no screenshot"
    local frame
    frame=$(resume_button "$HARNESS_ARTIFACTS/paused.png")
    above "$frame" 0.05 || harness_fail "Escape shows no pause menu (red share $frame of the Resume button)"
    above "$(dialogue_text "$HARNESS_ARTIFACTS/paused.png")" 0.02 && harness_fail "the dialogue box stays over the pause menu"
    echo "$HARNESS_PROGRAM: Escape paused the lesson with its menu"

    # "Quit Mission" by its place in the pause layout (0.40, 0.60; 240 by 40).
    harness_click_at "$(awk -v s=1024 'BEGIN { print 0.40 + 120 / s }')" "$(awk -v s=768 'BEGIN { print 0.60 + 20 / s }')"
    local started=$SECONDS
    while [ $((SECONDS - started)) -lt 30 ]; do
        # The missions page's Back button.
        harness_shows_button 0.55 0.90 && break
        kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || harness_fail "the program ended after Quit Mission"
        sleep 0.5
    done
    harness_screenshot "$HARNESS_ARTIFACTS/campaign.png" || harness_fail "no screenshot"
    harness_shows_button 0.55 0.90 || harness_fail "Quit Mission did not lead back to the campaign's missions page"
    echo "$HARNESS_PROGRAM: Quit Mission led back to the campaign"
}

# From the missions page: Back to the profiles page, Back to the title, and the title's Quit.
game_quit_from_campaign() {
    harness_click_at "$(awk -v s=1024 'BEGIN { print 0.55 + 100 / s }')" "$(awk -v s=768 'BEGIN { print 0.90 + 18 / s }')"
    sleep 2
    harness_click_at "$(awk -v s=1024 'BEGIN { print 0.65 + 100 / s }')" "$(awk -v s=768 'BEGIN { print 0.85 + 18 / s }')"
    local started=$SECONDS
    while [ $((SECONDS - started)) -lt 20 ]; do
        harness_shows_title && break
        sleep 0.5
    done
    harness_shows_title || harness_fail "Back from the campaign did not lead to the title"
    harness_quit_from_title
    harness_wait_exit 30 || harness_fail "the program did not end from the title's Quit"
    [ "$HARNESS_EXIT" -eq 0 ] || harness_fail "exit code $HARNESS_EXIT"
    echo "$HARNESS_PROGRAM: left the campaign for the title and quit with exit code 0"
}
