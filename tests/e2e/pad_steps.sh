# The gamepad programs' steps of a walk, driven by the scripted controller (scripts/wine-pad.sh),
# sourced after scripts/wine-harness.sh, scripts/wine-screens.sh, scripts/wine-pad.sh and
# game_screen.sh. The menus are worked by the cursor that the right stick moves and button 0; the
# profile was made before the start, as a controller cannot type a name. The keyboard only slows the
# game from the console while the soldier walks to the blaster.

# Before the program starts: a profile named Ada in the user folder, as the game writes a new one.
pad_existing_profile() {
    local folder
    folder=$(harness_user_folder)
    mkdir -p "$folder"
    printf '1\r\nAda\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\nshitty\r\n' \
        >"$folder/profiles.prof"
}

# The share of the dialogue box's pixels that differ from the picture of its lines taken before
# (first-line.png).
_pad_line_difference() {
    harness_grab_region 300 585 160 75 "$HARNESS_ARTIFACTS/line-now.png" || return 1
    convert "$HARNESS_ARTIFACTS/first-line.png" "$HARNESS_ARTIFACTS/line-now.png" -compose difference -composite \
        -colorspace Gray -threshold 30% -format '%[fx:mean]' info:
}
_pad_line_changed() {
    awk -v s="$(_pad_line_difference)" 'BEGIN { exit !(s > 0.02) }'
}
# Whether the lines look as they did at the look before; each look is kept for the next.
_pad_line_still() {
    local share
    share=$(_pad_line_difference) || return 1
    mv "$HARNESS_ARTIFACTS/line-now.png" "$HARNESS_ARTIFACTS/first-line.png"
    awk -v s="$share" 'BEGIN { exit !(s <= 0.002) }'
}

# Reads each of the lesson's lines on with a button until the dialogue box has gone, so that the
# soldier is the player's to move. A line is read on once it stands still, so that only the button
# can change it.
_pad_read_the_lines() {
    local lines=0
    harness_grab_region 300 585 160 75 "$HARNESS_ARTIFACTS/first-line.png"
    while dialogue_line_shown; do
        [ "$lines" -lt 10 ] || harness_fail "the dialogue box stays after 10 lines read on"
        harness_wait_for 20 _pad_line_still || harness_fail "line $((lines + 1)) of the lesson never stands still"
        pad_tap 2
        harness_wait_for 20 _pad_line_changed || harness_fail "a button did not read on line $((lines + 1))"
        lines=$((lines + 1))
        sleep 0.5
    done
    echo "$HARNESS_PROGRAM: a button read on each of the lesson's $lines lines"
}

# How much of the land between the horizon and the dialogue box changes in the next SECONDS while the pad is
# set to STATE (pad_set's arguments): the share of pixels, 0..1.
_pad_view_change() {
    local seconds=$1
    shift
    harness_grab_region 0 330 1024 230 "$HARNESS_ARTIFACTS/view-before.png" || return 1
    pad_set "$@"
    sleep "$seconds"
    pad_centre
    harness_grab_region 0 330 1024 230 "$HARNESS_ARTIFACTS/view-after.png" || return 1
    convert "$HARNESS_ARTIFACTS/view-before.png" "$HARNESS_ARTIFACTS/view-after.png" -compose difference \
        -composite -colorspace Gray -threshold 4% -format '%[fx:mean]' info:
}

# The view, once it has settled (the lesson's start fades and moves it for some seconds), changes
# by a sixth at least while the stick is held, and three times as much as it did standing still.
_pad_view_moves() {
    local what=$1 still moved started=$SECONDS
    while :; do
        still=$(_pad_view_change 1.5 0 0 0 0) || harness_fail "no screenshot of the view"
        awk -v s="$still" 'BEGIN { exit !(s < 0.05) }' && break
        [ $((SECONDS - started)) -lt 40 ] || harness_fail "the view never stands still ($still of it changes)"
    done
    moved=$(_pad_view_change 1.5 "${@:2}") || harness_fail "no screenshot of the view"
    echo "$HARNESS_PROGRAM: $what changes $moved of the view (still: $still)"
    awk -v m="$moved" -v s="$still" 'BEGIN { exit !(m > 0.16 && m > 3 * s) }' ||
        harness_fail "$what does not move the view ($moved of it changed, $still without the stick)"
}

# Whether the heads-up display offers a pick-up: the prompt's weapon name, in its own yellow, at
# the top left. Its letters cover a small share of the line (0.03 to 0.045 of it); a sky of the
# day's cycle tinted near that yellow would cover most of it.
_pad_pickup_prompt_shown() {
    local share
    harness_grab_region 15 50 430 40 "$HARNESS_ARTIFACTS/prompt.png" &&
        share=$(convert "$HARNESS_ARTIFACTS/prompt.png" -alpha off -fuzz 8% -fill white -opaque 'rgb(255,208,0)' \
            -fill black +opaque white -format '%[fx:mean]' info:) &&
        awk -v s="$share" 'BEGIN { exit !(s > 0.01 && s < 0.2) }'
}

# Whether a twentieth of the weapon's icon and ammunition count (the third of the display's icons)
# differs from its picture in weapon-before.png.
_pad_weapon_area_changed() {
    harness_grab_region 160 670 100 90 "$HARNESS_ARTIFACTS/weapon-now.png" &&
        above "$(convert "$HARNESS_ARTIFACTS/weapon-before.png" "$HARNESS_ARTIFACTS/weapon-now.png" -compose difference \
            -composite -colorspace Gray -threshold 30% -format '%[fx:mean]' info:)" 0.05
}

# Whether a blaster's bolt, bright blue (violet in OpenGL, pale in Direct3D), flies on to the
# crosshair, above the soldier's head and gun, where the land under it never shows that colour.
_pad_shot_shown() {
    harness_grab_region 470 370 90 45 "$HARNESS_ARTIFACTS/shots.png" &&
        [ "$(convert "$HARNESS_ARTIFACTS/shots.png" -alpha off -fx 'b > 0.6 && b > r + 0.15 && b >= g' \
            -format '%[fx:round(mean * w * h)]' info:)" -ge 4 ]
}

# While the soldier walks to the blaster the game runs at a quarter of its pace ("enable slow" in
# the console), and every push lasts four times as long: a push goes as far as the frames that see
# it, and on a loaded machine's long frames one frame more or less is a metre and more at full
# pace, more than the blaster's reach is wide; at a quarter of the pace it is a fraction of it.
_pad_pace=4

# Runs the console's COMMAND on the lesson's screen and closes the console again. Return is tapped
# until the typed line has gone from the console: a tap a slow frame missed is made again, and a
# second one on the emptied line does nothing.
_pad_console_command() {
    harness_tap_key_until F8 60 harness_console_shown || harness_fail "F8 did not open the console in the lesson"
    harness_type_line "$1"
    harness_wait_for 30 harness_console_line_shown || harness_fail "\"$1\" does not show in the console"
    harness_tap_key_until Return 40 eval '! harness_console_line_shown' || harness_fail "Return did not run \"$1\""
    harness_tap_key_until F8 60 eval '! harness_console_shown' || harness_fail "F8 did not close the console"
}

# Holds the left stick at X, Y for SECONDS of the game's time at its quarter pace, and lets the
# soldier come to a stop.
_pad_walk() {
    pad_set "$1" "$2" 0 0
    sleep "$(awk -v s="$3" -v p="$_pad_pace" 'BEGIN { print s * p }')"
    pad_centre
    sleep 0.6
}

# Up to COUNT short steps with the left stick at X, Y, each followed by a look once the soldier has
# stopped (the stick reaches the game late on a loaded machine, and a soldier seen in reach while
# still moving can leave it), until the pick-up prompt shows; false when it never does. The steps
# taken are counted in _pad_steps.
_pad_steps=0
_pad_steps_until_prompt() {
    local x=$1 y=$2 count=$3 step
    for ((step = 0; step < count; step++)); do
        if _pad_pickup_prompt_shown; then
            _pad_still_in_reach && return 0
            # A step the game saw late carried the soldier past: the next steps go back.
            x=$((-x))
            y=$((-y))
        fi
        _pad_steps=$((_pad_steps + 1))
        _pad_walk "$x" "$y" 0.05
    done
    _pad_pickup_prompt_shown && _pad_still_in_reach
}

# Whether the prompt still shows a second later: on a loaded machine the stick reaches the game
# late, and a soldier seen in reach can still be on his way out of it.
_pad_still_in_reach() {
    sleep 1
    _pad_pickup_prompt_shown
}

# From the lesson's start, where the soldier faces along the land's x axis 5 metres to the right of
# the blaster's line: sideways onto that line (a sidestep runs at 7.5 metres a second of the game's
# time), ahead to some metres past the blaster (15 a second), then short steps back (half as fast),
# each followed by a look, until the pick-up prompt shows. A line that misses the blaster's reach
# is walked again the other way a little to the left, then to the right, and further each time.
_pad_walk_to_the_gun() {
    local along=1024 sideways
    _pad_walk -1024 0 0.67
    _pad_walk 0 -1024 1.15
    for sideways in "-1024 0.1" "1024 0.2" "-1024 0.3" "1024 0.4" ""; do
        _pad_steps_until_prompt 0 "$along" 20 && return 0
        [ -n "$sideways" ] || return 1
        _pad_walk "${sideways% *}" 0 "${sideways#* }"
        along=$((-along))
    done
}

# The blaster reached and taken with the use button, which the weapon area shows; a tap that a slow
# frame missed is made again.
_pad_pick_up_the_gun() {
    local started=$SECONDS
    _pad_console_command "enable slow"
    _pad_walk_to_the_gun || harness_fail "the left stick never brought the soldier within reach of the blaster"
    echo "$HARNESS_PROGRAM: the left stick walked the soldier to the blaster ($_pad_steps short steps)"
    harness_grab_region 160 670 100 90 "$HARNESS_ARTIFACTS/weapon-before.png"
    for _ in 1 2 3; do
        pad_tap 3
        harness_wait_for 5 _pad_weapon_area_changed && break
    done
    _pad_weapon_area_changed || harness_fail "the use button did not take the blaster (the weapon area stays as it was)"
    _pad_pickup_prompt_shown && harness_fail "the pick-up prompt stays after the blaster was taken"
    echo "$HARNESS_PROGRAM: the use button picked up the blaster ($((SECONDS - started)) s from the lesson's start)"
    _pad_console_command "disable slow"
}

# Fire held until a bolt shows on its way to the crosshair, where none showed before.
_pad_fire_the_gun() {
    local started=$SECONDS
    _pad_shot_shown && harness_fail "a shot shows before the fire button"
    pad_set 0 0 0 0 11
    harness_wait_for 10 _pad_shot_shown || harness_fail "the fire button fired no shot"
    pad_centre
    echo "$HARNESS_PROGRAM: the fire button fired the blaster ($((SECONDS - started)) s)"
}

# From the title of a program started with the scripted controller: the campaign's profiles page,
# the existing profile, the first lesson and its lines read on with a button, the blaster reached
# with the left stick, picked up and fired, the view turned by the right stick and a walk by the
# left one, the pause button, "Quit Mission", the campaign's Back buttons to the title and its
# Quit.
pad_first_lesson_and_quit() {
    pad_click_until 530 442 240 40 profiles-page # Campaign
    pad_click_until 307 192 300 100 missions-page # the existing profile, 350 by 128
    # The first mission's picture, 150 pixels square; the page stays until the lesson has loaded,
    # and a second tap in the lesson would read on its first line, so a tap is made again only
    # after a long wait.
    for _ in 1 2 3; do
        pad_steer_to 307 269 56 56 || harness_fail "the right stick did not steer the cursor to the first mission"
        pad_tap 0
        harness_wait_for 60 eval '! screens_shows missions-page' && break
    done
    game_wait_dialogue_line
    _pad_read_the_lines
    _pad_pick_up_the_gun
    _pad_fire_the_gun
    _pad_view_moves "the right stick" 0 0 1024 0
    _pad_view_moves "the left stick" 0 -1024 0 0
    pad_tap 8
    screens_expect pause-menu
    echo "$HARNESS_PROGRAM: the pause button paused the lesson with its menu"
    # The game holds the cursor at the screen's centre while it plays: Quit Mission lies below.
    pad_click_button 410 461 240 40 missions-page down
    echo "$HARNESS_PROGRAM: Quit Mission led back to the campaign"
    pad_click_button 563 691 200 36 profiles-page # the missions page's Back
    # The profiles page's Back lies just above where the cursor entered the missions page's one.
    pad_click_button 666 653 200 36 title-menu up
    pad_hover_button 410 576 240 40               # the title's Quit
    for _ in 1 2 3; do
        pad_tap 0
        harness_wait_exit 10 && break
    done
    [ -n "$HARNESS_EXIT" ] || harness_fail "the program did not end from the title's Quit"
    echo "$HARNESS_PROGRAM: left the campaign for the title and quit with the controller alone"
}
