# The gamepad programs' steps of a walk, driven by the scripted controller (scripts/wine-pad.sh),
# sourced after scripts/wine-harness.sh, scripts/wine-screens.sh, scripts/wine-pad.sh and
# game_screen.sh. The menus are worked by the cursor that the right stick moves and button 0; the
# profile was made before the start, as a controller cannot type a name. The keyboard is not used.

# Before the program starts: a profile named Ada in the user folder, as the game writes one that
# has won the first two lessons, so that the third, where the soldier starts with a gun, is open.
pad_existing_profile() {
    local folder
    folder=$(harness_user_folder)
    mkdir -p "$folder"
    printf '1\r\nAda\r\n0\r\n0\r\n0\r\n4 1 0 1 0 1 0 0 0\r\n0\r\n0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\nshitty\r\n' \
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
# Whether the lines look as they did at the look before, two frames drawn before this one; each
# look is kept for the next.
_pad_line_still() {
    local share
    pad_wait_frames 2 10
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
        pad_wait_for 20 _pad_line_still || harness_fail "line $((lines + 1)) of the lesson never stands still"
        pad_tap 2
        pad_wait_for 20 _pad_line_changed || harness_fail "a button did not read on line $((lines + 1))"
        lines=$((lines + 1))
        sleep 0.5
    done
    echo "$HARNESS_PROGRAM: a button read on each of the lesson's $lines lines"
}

# The ground between the horizon and the dialogue box, grey, kept in view-before.png;
# _pad_view_difference prints how much of it differs from that now (0..1): one less the two
# pictures' normalised cross-correlation, which a change of the light alone keeps near 1 (the
# day's cycle can darken the whole view by a tenth in a second) while only the player's turns and
# steps move what the ground shows. The sky, whose clouds drift, is left out.
_pad_view_grab() {
    harness_grab_region 0 420 1024 140 "$1" && convert "$1" -colorspace Gray "$1"
}
_pad_keep_view() {
    _pad_view_grab "$HARNESS_ARTIFACTS/view-before.png"
}
_pad_view_difference() {
    local correlation
    _pad_view_grab "$HARNESS_ARTIFACTS/view-now.png" || return 1
    correlation=$(compare -metric NCC "$HARNESS_ARTIFACTS/view-before.png" "$HARNESS_ARTIFACTS/view-now.png" null: 2>&1)
    awk -v c="$correlation" 'BEGIN { if (c !~ /^[-0-9.e+]+$/) exit 1; printf "%.3f\n", 1 - c }'
}

# Waits until the view has settled (the lesson's start fades and moves it for some seconds): less
# than a quarter of it changes in a second and a half of the game's time (pad_wait_game_time),
# which it keeps in the caller's still; the view at the end of that time is kept in view-before.png.
# A minute at most.
_pad_wait_view_still() {
    local started=$SECONDS
    while :; do
        _pad_keep_view || harness_fail "no screenshot of the view"
        pad_wait_game_time 1500 250
        still=$(_pad_view_difference) || harness_fail "no screenshot of the view"
        awk -v s="$still" 'BEGIN { exit !(s < 0.25) }' && break
        [ $((SECONDS - started)) -lt 60 ] || harness_fail "the view never stands still ($still of it changes)"
    done
    mv "$HARNESS_ARTIFACTS/view-now.png" "$HARNESS_ARTIFACTS/view-before.png"
}

# The view, once it has settled, changes by two fifths at least while the stick is set to STATE
# (pad_set's arguments), and twice as much as it did standing still. The stick is held until
# the view shows that much, for 10 seconds and 40 frames drawn at most: a loaded game can take
# seconds over the frames that turn it, and a stick let go before them has not moved it.
_pad_view_moves() {
    local what=$1 still moved started frames
    shift
    _pad_wait_view_still
    pad_set "$@"
    started=$SECONDS
    _pad_count_frames
    frames=$((PAD_FRAMES + 40))
    until moved=$(_pad_view_difference) && awk -v m="$moved" -v s="$still" 'BEGIN { exit !(m > 0.4 && m > 2 * s) }'; do
        _pad_count_frames
        if [ $((SECONDS - started)) -ge 10 ] && [ "$PAD_FRAMES" -ge "$frames" ]; then
            pad_centre
            harness_fail "$what does not move the view (${moved:-none} of it changed in $((SECONDS - started)) s, $still in 1.5 s of the game's time without the stick)"
        fi
        sleep 0.3
    done
    pad_centre
    echo "$HARNESS_PROGRAM: $what changes $moved of the view in $((SECONDS - started)) s (still: $still)"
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

# The white letters of the held weapon's ammunition count under its icon (the third of the
# display's icons), as a picture of the letters alone; "0 / 0" while the hands are empty.
_pad_ammo_letters() {
    harness_grab_region 175 730 70 20 "$HARNESS_ARTIFACTS/ammo-grab.png" &&
        convert "$HARNESS_ARTIFACTS/ammo-grab.png" -alpha off -fx 'min(r,min(g,b)) > 0.7' "$1"
}
# Keeps the count's letters in ammo-before.png for _pad_ammo_count_changed: whether a hundredth of
# them differs from then (one digit changed is five hundredths and more).
_pad_keep_ammo_count() {
    _pad_ammo_letters "$HARNESS_ARTIFACTS/ammo-before.png" || harness_fail "no screenshot of the ammunition count"
}
_pad_ammo_count_changed() {
    _pad_ammo_letters "$HARNESS_ARTIFACTS/ammo-now.png" &&
        above "$(convert "$HARNESS_ARTIFACTS/ammo-before.png" "$HARNESS_ARTIFACTS/ammo-now.png" -compose difference \
            -composite -format '%[fx:mean]' info:)" 0.01
}

# Taps BUTTON until CHECK succeeds, three times at most, waiting 5 seconds of the game's time on it
# after each tap: a tap a slow frame missed is made again. A second tap after one the game took
# late finds nothing left to do (no gun to drop, none in reach).
_pad_tap_until() {
    local button=$1
    shift
    for _ in 1 2 3; do
        pad_tap "$button"
        pad_wait_for 5 "$@" && return 0
    done
    return 1
}

# The weapons lesson's soldier starts with his machine gun in his hands: the drop button lays it at
# his feet, where the display offers to pick it up, and the use button takes it again. Each step
# waits on the ammunition count, which shows the gun's rounds while it is held. The drop waits for
# the sticks centred and the view standing still, so that the soldier stands; the screen before
# the drop and once the gun has left his hands is kept (drop-before.png, drop-after.png) beside the
# one of a failure, and a failure says how much of the view changed since the drop: a soldier who
# moved or turned shows there.
_pad_drop_and_take_the_gun() {
    local still moved
    _pad_pickup_prompt_shown && harness_fail "a pick-up prompt shows while the soldier holds his gun"
    pad_centre
    _pad_wait_view_still
    harness_screenshot "$HARNESS_ARTIFACTS/drop-before.png" || harness_fail "no screenshot before the drop"
    _pad_keep_ammo_count
    _pad_tap_until 7 _pad_ammo_count_changed || harness_fail "the drop button did not drop the gun (the ammunition count stays as it was)"
    harness_screenshot "$HARNESS_ARTIFACTS/drop-after.png" || harness_fail "no screenshot after the drop"
    if ! pad_wait_for 10 _pad_pickup_prompt_shown; then
        moved=$(_pad_view_difference)
        harness_fail "no pick-up prompt for the gun at the soldier's feet (${moved:-none} of the view changed since the drop, $still in 1.5 s of the game's time before it; see drop-before.png, drop-after.png)"
    fi
    echo "$HARNESS_PROGRAM: the drop button laid the gun at the soldier's feet, which the display offers to pick up"
    _pad_keep_ammo_count
    _pad_tap_until 3 _pad_ammo_count_changed || harness_fail "the use button did not take the gun (the ammunition count stays as it was)"
    _pad_pickup_prompt_shown && harness_fail "the pick-up prompt stays after the gun was taken"
    echo "$HARNESS_PROGRAM: the use button picked the gun up again"
}

# Whether the ammunition count looks as it did a second of the game's time before.
_pad_ammo_count_still() {
    _pad_keep_ammo_count
    pad_wait_game_time 1000 250
    ! _pad_ammo_count_changed
}

# Once the ammunition count stands still (the gun taken up shows its rounds), fire is held until
# it shows rounds spent.
_pad_fire_the_gun() {
    local started=$SECONDS
    pad_wait_for 20 _pad_ammo_count_still || harness_fail "the ammunition count never stands still"
    pad_set 0 0 0 0 11
    pad_wait_for 10 _pad_ammo_count_changed || harness_fail "the fire button fired no round (the ammunition count stays as it was)"
    pad_centre
    echo "$HARNESS_PROGRAM: the fire button fired the gun ($((SECONDS - started)) s)"
}

# The title's Quit (240 by 40 pixels, its corner at 410, 576), tapped until the program ends; a tap
# a slow frame missed is made again.
_pad_quit_from_title() {
    for _ in 1 2 3; do
        pad_steer_to 530 596 116 16 ||
            harness_fail "the right stick did not steer the cursor onto the title's Quit (last seen at $PAD_CURSOR_SEEN)"
        pad_tap 0
        harness_wait_exit 10 && return 0
    done
    harness_fail "the program did not end from the title's Quit (the cursor last seen at $PAD_CURSOR_SEEN)"
}

# From the title of a program started with the scripted controller: the campaign's profiles page,
# the existing profile, the weapons lesson and its lines read on with a button, the gun dropped,
# picked up and fired, the view turned by the right stick and a walk by the left one, the pause
# button, "Quit Mission", the campaign's Back buttons to the title and its Quit.
pad_weapons_lesson_and_quit() {
    pad_click_until 530 442 240 40 profiles-page # Campaign
    pad_click_until 307 192 300 100 missions-page # the existing profile, 350 by 128
    # The third mission's picture, 150 pixels square; the page stays until the lesson has loaded,
    # and a second tap in the lesson would read on its first line, so a tap is made again only
    # after a long wait.
    for _ in 1 2 3; do
        pad_steer_to 717 269 56 56 || harness_fail "the right stick did not steer the cursor to the weapons lesson"
        pad_tap 0
        pad_wait_for 60 eval '! screens_shows missions-page' && break
    done
    game_wait_dialogue_line weapons-lesson-dialogue-pad weapons-lesson-hud
    _pad_read_the_lines
    _pad_drop_and_take_the_gun
    _pad_fire_the_gun
    _pad_view_moves "the right stick" 0 0 1024 0
    _pad_view_moves "the left stick" 0 -1024 0 0
    pad_tap 8
    screens_expect pause-menu
    echo "$HARNESS_PROGRAM: the pause button paused the lesson with its menu"
    # The pause menu shows the play view's cursor, at half size and tinted, over Quit Mission.
    pad_click_from 410 461 240 40 pause-menu missions-page
    echo "$HARNESS_PROGRAM: Quit Mission led back to the campaign"
    # The menus after a game draw the cursor at its full size again: it is steered into each button.
    pad_click_until 663 709 200 36 profiles-page # the missions page's Back
    pad_click_until 766 671 200 36 title-menu    # the profiles page's Back
    _pad_quit_from_title
    echo "$HARNESS_PROGRAM: left the campaign for the title and quit with the controller alone"
}
