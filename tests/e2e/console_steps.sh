# The console's steps of a walk, sourced after scripts/wine-harness.sh, scripts/wine-screens.sh and
# game_screen.sh. F8 opens the console on the title screen and a typed command runs: "disable draw"
# stops the screen's drawing, so the title, whose camera orbits all the time, stands still, and the
# command reaches the history file in the user folder. Each step waits for what it needs to see (the
# console drawn, the typed line shown, the picture standing still or moving), however slow the
# frames.

# The pictures are kept uncompressed (PPM), so that comparing them is comparing their files.
same_picture() {
    cmp -s "$1" "$2"
}

# Two pictures a second apart, the later kept as the latest.
two_pictures() {
    harness_screenshot "$HARNESS_ARTIFACTS/earlier.ppm" || harness_fail "no screenshot"
    sleep 1
    harness_screenshot "$HARNESS_ARTIFACTS/later.ppm" || harness_fail "no screenshot"
}
stands_still() {
    two_pictures
    same_picture "$HARNESS_ARTIFACTS/earlier.ppm" "$HARNESS_ARTIFACTS/later.ppm"
}
moves() {
    two_pictures
    ! same_picture "$HARNESS_ARTIFACTS/earlier.ppm" "$HARNESS_ARTIFACTS/later.ppm"
}

# From the title menu, which the walk has just seen, back to it with the console closed.
console_disable_and_enable_draw() {
    rm -f "$(harness_user_folder)/dpane.history"
    harness_screenshot "$HARNESS_ARTIFACTS/before.ppm" || harness_fail "no screenshot"
    harness_console_shown && harness_fail "the console shows before F8"
    stands_still && harness_fail "the title stands still before any command"

    harness_tap_key_until F8 60 harness_console_shown || harness_fail "F8 did not open the console"
    echo "$HARNESS_PROGRAM: F8 opened the console"
    harness_type_line "disable draw"
    harness_wait_for 30 harness_console_line_shown || harness_fail "the typed command does not show in the console"
    # Return is tapped until its effect shows: a tap a slow frame missed is made again, and a second
    # Return on the emptied line does nothing.
    harness_tap_key_until Return 40 stands_still || harness_fail "with drawing switched off the title still moves"
    same_picture "$HARNESS_ARTIFACTS/before.ppm" "$HARNESS_ARTIFACTS/later.ppm" &&
        harness_fail "with drawing switched off the screen still shows the screen's picture"
    echo "$HARNESS_PROGRAM: \"disable draw\" stopped the drawing"

    # Drawing back on, so that the console can be seen to close; the mouse reaches the menu only then.
    harness_type_line "enable draw"
    harness_tap_key_until Return 40 moves || harness_fail "\"enable draw\" did not bring the drawing back"
    harness_tap_key_until F8 60 eval '! harness_console_shown' || harness_fail "F8 did not close the console"
    screens_expect title-menu
}

# After the program ended: the command was kept in the history file.
console_history_kept() {
    local history
    history="$(harness_user_folder)/dpane.history"
    tr -d '\r' < "$history" | grep -qx "disable draw" || harness_fail "the command is not in $history"
    echo "$HARNESS_PROGRAM: console command entered, took effect and was kept in the history"
}
