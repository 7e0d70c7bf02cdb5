# The gamepad programs' steps of a walk, driven by the scripted controller alone (scripts/wine-pad.sh),
# sourced after scripts/wine-harness.sh, scripts/wine-screens.sh, scripts/wine-pad.sh and
# game_screen.sh. The menus are worked by the cursor that the right stick moves and button 0; the
# profile was made before the start, as a controller cannot type a name.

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
        # A tap that no frame took (one longer than the tap) is made again.
        for _ in 1 2 3; do
            pad_tap 2
            harness_wait_for 15 _pad_line_changed && break
        done
        _pad_line_changed || harness_fail "a button did not read on line $((lines + 1))"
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

# Where the blaster lies in the view, "X Y" in pixels of the window, found near where it was seen
# last (LAST_X LAST_Y). The day's light gives it and the ground any colour, so it is found by its
# sharp edges: the pixels of the land below the horizon that differ from the land blurred around
# them, closed over gaps of a few pixels (at night only its bright parts differ, in pieces), in
# blobs of at least 20 pixels and 5 rows (the horizon's seams are flat), outside the soldier (his
# arms above, his legs and the dust at his feet below) and the display's icons; the one nearest the
# last place, within 200 pixels across and no more than 15 higher while it lies afar (the blaster
# only sinks in the view as the soldier nears it and a turn only swings it sideways, so the crate
# beyond or a tuft of grass up the slope is never taken for it), 60 once near (he steps back once
# past it). False when none.
_pad_blaster_position() {
    harness_grab_region 0 440 1024 320 "$HARNESS_ARTIFACTS/land.png" || return 1
    convert "$HARNESS_ARTIFACTS/land.png" -alpha off \( +clone -blur 0x12 \) -compose difference -composite \
        -separate -evaluate-sequence max -threshold 10% -morphology Close Disk:3 -fill black -draw 'rectangle 425,0 600,159' \
        -draw 'rectangle 455,160 570,319' -draw 'rectangle 0,220 250,319' \
        -define connected-components:verbose=true -define connected-components:area-threshold=20 \
        -connected-components 8 null: 2>/dev/null |
        awk -v lx="$1" -v ly="$2" 'NR > 1 && $NF ~ /255/ {
            split($2, g, /[x+]/); split($3, c, ",")
            if (g[2] < 5 || g[1] > 200) next
            dx = c[1] - lx; dy = c[2] + 440 - ly; d = dx ^ 2 + dy ^ 2
            if (dx ^ 2 <= 200 ^ 2 && dy >= (ly > 620 ? -60 : -15) && (best == "" || d < best)) { best = d; at = int(c[1]) " " int(c[2]) + 440 }
        } END { if (at == "") exit 1; print at }'
}

# The blaster's place as _pad_blaster_position finds it from LAST_X LAST_Y, looked for again while the
# soldier stands, for up to 40 looks a second apart, as the day's light changes (a look at night can
# lose it, and a night lasts some 10 s of the game's time, 40 at a quarter of its speed). Only at
# the view's bottom edge is it unseen because he has passed it, and looked for once.
_pad_blaster_seen() {
    local look looks=$(($2 > 700 ? 1 : 40))
    for ((look = 1; look <= looks; look++)); do
        _pad_blaster_position "$@" && return 0
        [ "$look" -lt "$looks" ] && sleep 1
    done
    return 1
}

# Where the blaster lies once the view has come to rest, from LAST_X LAST_Y: the camera swings after
# a turn or a step for a while (four times as long with the game slowed), so it is looked for until
# two looks in a row find it within 4 pixels of each other, at most 6 looks; the last place found.
# False when _pad_blaster_seen finds none.
_pad_blaster_at_rest() {
    local x y nx ny look
    read -r x y < <(_pad_blaster_seen "$1" "$2") || return 1
    for ((look = 1; look < 6; look++)); do
        read -r nx ny < <(_pad_blaster_position "$x" "$y") || break
        [ $(((nx - x) ** 2 + (ny - y) ** 2)) -le 16 ] && { x=$nx y=$ny; break; }
        x=$nx y=$ny
    done
    echo "$x $y"
}

# Holds the left stick at X, Y for SECONDS of the game's time, which the console's "slow" switch
# makes four times as long (the walk to the blaster runs with it on), and lets the soldier come to
# a stop.
_pad_step() {
    pad_set "$1" "$2" 0 0
    sleep "$(awk -v s="$3" 'BEGIN { print 4 * s }')"
    pad_centre
    sleep 0.4
}

# Holds the right stick at RX for SECONDS: the view turns by the stick's share each frame, whatever
# the game's speed.
_pad_turn() {
    pad_set 0 0 "$1" 0
    sleep "$2"
    pad_centre
    sleep 0.4
}

# Steers the soldier to the blaster by what each frame shows: from the lesson's start it lies
# ahead, 17 metres off, drawn at 284, 493. From afar it is kept, by pushes of the right stick, at
# the column 130 pixels left of the screen's middle (beside the soldier, whose back would hide it)
# and walked to with pushes ahead, shorter the nearer it is drawn (lower). Once near (drawn below
# 620), where a turn swings it little, the soldier only sidesteps until it lies just left of his
# legs (behind them it would be hidden) and steps on until he touches it. Once he has passed it
# (it goes out of the view's bottom) he steps back. Each push is chosen from the view at rest after the
# last one, however long the frames that took it. True once the pick-up prompt shows and stays;
# false after 100 pushes. The pushes are counted in _pad_steps; where the blaster was seen before
# each is kept in blaster-walk.txt.
_pad_steps=0
_pad_walk_to_the_gun() {
    local x=284 y=493 nx ny error near=
    for ((_pad_steps = 1; _pad_steps <= 100; _pad_steps++)); do
        _pad_pickup_prompt_shown && _pad_still_in_reach && return 0
        if read -r nx ny < <(_pad_blaster_at_rest "$x" "$y"); then
            x=$nx y=$ny
            echo "push $_pad_steps: the blaster seen at $x, $y" >>"$HARNESS_ARTIFACTS/blaster-walk.txt"
            [ "$y" -gt 620 ] && near=1
            if [ -n "$near" ]; then
                error=$((x - 420))
                if [ "${error#-}" -gt 60 ]; then
                    _pad_step $((error < 0 ? -1024 : 1024)) 0 0.1
                else
                    _pad_step 0 -1024 0.1
                fi
                continue
            fi
            error=$((x - 382))
            if [ "${error#-}" -gt 25 ]; then
                # About 50 pixels a second at this deflection at a quiet machine's frame rate (fewer
                # frames turn it less): half the way each time.
                _pad_turn $((error < 0 ? -400 : 400)) \
                    "$(awk -v e="${error#-}" 'BEGIN { s = e / 100; printf "%.2f", (s < 0.1 ? 0.1 : (s > 1.5 ? 1.5 : s)) }')"
            elif [ "$y" -lt 540 ]; then
                _pad_step 0 -1024 0.2
            else
                _pad_step 0 -1024 0.1
            fi
        elif [ "$y" -gt 560 ]; then
            # Passed below the view's bottom: back, at half the speed ahead.
            _pad_step 0 1024 0.1
        else
            harness_fail "the blaster is no longer seen in the view (last at $x, $y)"
        fi
    done
    return 1
}

# Whether the prompt still shows a second later: on a loaded machine the stick reaches the game
# late, and a soldier seen in reach can still be on his way out of it.
_pad_still_in_reach() {
    sleep 1
    _pad_pickup_prompt_shown
}

# Runs a console command in the lesson: F8, the line typed (the console takes every letter of a
# frame), Return until the input line is empty, F8 until the console has gone. While it is open the
# game reads none of the keys.
_pad_console_command() {
    harness_tap_key_until F8 60 harness_console_shown || harness_fail "F8 did not open the console in the lesson"
    harness_type_line "$1"
    harness_wait_for 30 harness_console_line_shown || harness_fail "\"$1\" does not show in the console"
    harness_tap_key_until Return 40 eval '! harness_console_line_shown' || harness_fail "Return did not run \"$1\""
    harness_tap_key_until F8 60 eval '! harness_console_shown' || harness_fail "F8 did not close the console in the lesson"
    echo "$HARNESS_PROGRAM: ran \"$1\" from the console"
}

# The blaster reached and taken with the use button, which the weapon area shows; a tap that a slow
# frame missed is made again. The game runs at a quarter of its speed on the way ("enable slow"), so
# that a long frame of a loaded machine moves the soldier a quarter as far past the place a push
# was chosen for, and the day's light changes a quarter as much between looks.
_pad_pick_up_the_gun() {
    local started=$SECONDS
    _pad_console_command "enable slow"
    _pad_walk_to_the_gun || harness_fail "the sticks never brought the soldier within reach of the blaster (the blaster's places in view: blaster-walk.txt)"
    echo "$HARNESS_PROGRAM: the sticks walked the soldier to the blaster ($_pad_steps pushes)"
    harness_grab_region 160 670 100 90 "$HARNESS_ARTIFACTS/weapon-before.png"
    for _ in 1 2 3; do
        pad_tap 3
        harness_wait_for 5 _pad_weapon_area_changed && break
    done
    _pad_weapon_area_changed || harness_fail "the use button did not take the blaster (the weapon area stays as it was)"
    _pad_pickup_prompt_shown && harness_fail "the pick-up prompt stays after the blaster was taken"
    _pad_console_command "disable slow"
    echo "$HARNESS_PROGRAM: the use button picked up the blaster ($((SECONDS - started)) s from the lesson's start)"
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
    pad_click_until 410 422 240 40 profiles-page # Campaign
    pad_click_until 150 145 300 95 missions-page # the existing profile
    # The first mission's picture; the page stays until the lesson has loaded, and a second tap in
    # the lesson would read on its first line, so a tap is made again only after a long wait.
    for _ in 1 2 3; do
        pad_steer_into 277 239 60 60 || harness_fail "the right stick did not steer the cursor to the first mission"
        echo "$HARNESS_PROGRAM: the cursor stands on the first mission after $_pad_pushes pushes"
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
    pad_click_until 410 461 240 40 missions-page
    echo "$HARNESS_PROGRAM: Quit Mission led back to the campaign"
    pad_click_until 563 691 200 36 profiles-page # the missions page's Back
    pad_click_until 666 653 200 36 title-menu    # the profiles page's Back
    for _ in 1 2 3; do
        pad_steer_into 410 576 240 40 || harness_fail "the right stick did not steer the cursor to the title's Quit"
        echo "$HARNESS_PROGRAM: the cursor stands on the title's Quit after $_pad_pushes pushes"
        pad_tap 0
        harness_wait_exit 30 && break
    done
    [ -n "$HARNESS_EXIT" ] || harness_fail "the program did not end from the title's Quit"
    echo "$HARNESS_PROGRAM: left the campaign for the title and quit with the controller alone"
}
