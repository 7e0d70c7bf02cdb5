# Sourced by end-to-end tests after wine-harness.sh: a scripted game controller for the gamepad
# programs (tests/e2e/scripted_pad). Wine's device bus finds it through SDL, so the game reads it
# through its own DirectInput code as a plain joystick.
#   pad_begin                       builds the controller's library into the run's folder and puts it
#                                   in the environment of every wine process started afterwards;
#                                   call it after harness_scenario and before harness_start
#   pad_set X Y RX RY [BUTTONS]     the sticks in the game's units (-1024..1024: X, Y the left stick,
#                                   RX, RY the right one) and the buttons held (numbers from 0)
#   pad_tap BUTTON                  presses a button for half a second, which a slow frame still sees
#   pad_centre                      both sticks centred, no button held
#   pad_cursor_position             where the menus' cursor stands, "X Y"
#   pad_steer_into X Y W H          steers the cursor into that box with the right stick; over a
#                                   game's pause menu, where the cursor may not be found, until
#                                   the menu button there shows it over it
#   pad_button_hovered X Y W H      whether the menu button there shows the cursor over it
#   pad_click_until X Y W H NAME    steers into the box and clicks with button 0 until screen NAME
#                                   shows

pad_begin() {
    local source library
    source="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/e2e/scripted_pad/scripted_pad.c"
    library="$KEXO_WINE_RUN_DIR/scripted_pad.so"
    # Native code inside wine's processes: the system compiler, no sanitizers.
    cc -O1 -shared -fPIC -o "$library" "$source" -ldl -lpthread || return 1
    export KEXO_PAD_CONTROL="$KEXO_WINE_RUN_DIR/pad-control"
    pad_centre
    export LD_PRELOAD="$library"
}

pad_set() {
    local mask=0 button
    for button in ${5:-}; do mask=$((mask | (1 << button))); done
    # Replaced whole, so the library never reads half a line.
    echo "$1 $2 0 $3 $4 0 $mask 0" >"$KEXO_PAD_CONTROL.new" && mv "$KEXO_PAD_CONTROL.new" "$KEXO_PAD_CONTROL"
}

pad_centre() {
    pad_set 0 0 0 0
}

pad_tap() {
    pad_set 0 0 0 0 "$1"
    sleep 0.5
    pad_centre
}

# Where the cursor stands, "X Y" in pixels of the window: the centre of its red dot (the cursor's
# picture drawn centred on the pointer; over a game's pause menu, drawn at half size, the dot is a
# single pixel; the menus' red frames are darker). False when no dot or more than one shows.
pad_cursor_position() {
    local box w h x y
    harness_screenshot "$HARNESS_ARTIFACTS/cursor.png" || return 1
    box=$(convert "$HARNESS_ARTIFACTS/cursor.png" -alpha off -fuzz 12% -fill black +opaque 'rgb(242,51,38)' \
        -fill white -opaque 'rgb(242,51,38)' -format '%@' info: 2>/dev/null) || return 1
    IFS='x+' read -r w h x y <<<"$box"
    [ "${w:-0}" -gt 0 ] && [ "$w" -le 6 ] && [ "${h:-0}" -gt 0 ] && [ "$h" -le 6 ] || return 1
    echo "$((x + w / 2)) $((y + h / 2))"
}

# Steers the cursor with the right stick into the box at X, Y of size W by H (a button, a picture),
# 5 pixels inside its edges. Each push is chosen by where the game last drew the cursor, however
# long its frames: from afar, a push for half the time the distance asks at a deflection of up to
# 400 (375 pixels a second); near, a tenth of a second at the least deflection past the dead zone
# (150 pixels a second) on the axes still outside the box. A frame moves the cursor by its whole
# length or not at all, so a near push moves it 15 pixels only on average; the next push is chosen
# once the cursor has been seen to move, or after two looks that found it where it stood. A cursor
# not found at the screen's edge (its dot cut off) is pushed back the other way; one not found
# inside the screen (its dot touching a red frame, as the profile's) is pushed on toward the box.
# False when it is not in the box after 100 pushes; the pushes made are counted in _pad_pushes.
_pad_pushes=0
pad_steer_into() {
    local left=$(($1 + 5)) top=$(($2 + 5)) right=$(($1 + $3 - 5)) bottom=$(($2 + $4 - 5))
    local x y nx ny ex ey m rx=0 ry=0 seconds lx=0 ly=0
    _pad_pushes=0
    read -r x y < <(pad_cursor_position) || x=
    # Over a game's pause menu the half-size cursor's single red pixel can blend into a button's
    # frame, so that no look finds it where the game holds it, at the screen's centre.
    [ -n "$x" ] || ! screens_shows pause-menu || { _pad_hover_sweep "$@"; return; }
    while [ "$_pad_pushes" -lt 100 ]; do
        _pad_pushes=$((_pad_pushes + 1))
        if [ -z "$x" ]; then
            if [ "$lx" -gt 10 ] && [ "$lx" -lt 1013 ] && [ "$ly" -gt 10 ] && [ "$ly" -lt 757 ]; then
                rx=$(((left + right) / 2 - lx)) ry=$(((top + bottom) / 2 - ly))
                rx=$((rx < 0 ? 170 : rx > 0 ? -170 : 0)) ry=$((ry < 0 ? 170 : ry > 0 ? -170 : 0))
            fi
            [ "$rx$ry" = 00 ] && rx=-170 ry=-170
            pad_set 0 0 $((-rx)) $((-ry))
            sleep 0.3
            pad_centre
            read -r x y < <(pad_cursor_position) || x=
            continue
        fi
        lx=$x ly=$y
        ex=$((x < left ? left - x : x > right ? right - x : 0))
        ey=$((y < top ? top - y : y > bottom ? bottom - y : 0))
        if [ "$ex" -eq 0 ] && [ "$ey" -eq 0 ]; then
            # Seen there again, so that no push a slow frame took late still moves it.
            read -r nx ny < <(pad_cursor_position) || nx=
            [ "$nx $ny" = "$x $y" ] && return 0
            x=$nx y=$ny
            continue
        fi
        # Aimed at the box's middle, so that a frame's whole step still lands inside it.
        ex=$((ex == 0 ? 0 : (left + right) / 2 - x))
        ey=$((ey == 0 ? 0 : (top + bottom) / 2 - y))
        m=$((${ex#-} > ${ey#-} ? ${ex#-} : ${ey#-}))
        if [ "$m" -gt 120 ]; then
            rx=$(_pad_deflection "$ex" "$m")
            ry=$(_pad_deflection "$ey" "$m")
            seconds=$(awk -v m="$m" 'BEGIN { printf "%.2f", m * 0.5 / 375 }')
        else
            rx=$((ex < 0 ? -170 : ex > 0 ? 170 : 0))
            ry=$((ey < 0 ? -170 : ey > 0 ? 170 : 0))
            seconds=0.1
        fi
        pad_set 0 0 "$rx" "$ry"
        sleep "$seconds"
        pad_centre
        # A frame draws the cursor where the frame before moved it.
        for _ in 1 2; do
            read -r nx ny < <(pad_cursor_position) || nx=
            [ "$nx $ny" != "$x $y" ] && break
        done
        x=$nx y=$ny
    done
    return 1
}

# Whether the menu button at X, Y of size W by H shows the cursor over it: its frame turns from
# dark red to the lighter red of a button under the cursor.
pad_button_hovered() {
    local shot="$HARNESS_ARTIFACTS/hover.png" lit dark
    harness_grab_region "$1" "$2" "$3" "$4" "$shot" || return 1
    lit=$(_pad_share_of "$shot" 'rgb(153,51,25)') && dark=$(_pad_share_of "$shot" 'rgb(153,25,25)') &&
        awk -v l="$lit" -v d="$dark" 'BEGIN { exit !(l > 2 * d && l > 0.05) }'
}
_pad_share_of() {
    convert "$1" -alpha off -fuzz 2% -fill white -opaque "$2" -fill black +opaque white -format '%[fx:mean]' info:
}

# A cursor that no look finds, from the screen's centre, to the button X, Y, W, H straight below or
# above it: short pushes of the least deflection (150 pixels a second) up or down, each followed by
# a look at whether the button shows the cursor over it. A push moves the cursor by the frames that
# took it, so only on average by its time: once the way reckoned from the pushes' times has gone a
# button's height past the button without the button lit (a slow frame carried the cursor across),
# the pushes turn back, and again at the other side. False after 120 pushes.
_pad_hover_sweep() {
    local y=$2 h=$4 at=384 way=1
    echo "$HARNESS_PROGRAM: no cursor found; swept up and down to the button at $1, $2"
    for ((_pad_pushes = 1; _pad_pushes <= 120; _pad_pushes++)); do
        pad_button_hovered "$@" && return 0
        if [ "$way" -gt 0 ] && [ "$at" -gt $((y + 2 * h)) ]; then
            way=-1
        elif [ "$way" -lt 0 ] && [ "$at" -lt $((y - h)) ]; then
            way=1
        fi
        pad_set 0 0 0 $((170 * way))
        sleep 0.1
        pad_centre
        sleep 0.2
        at=$((at + 15 * way))
    done
    return 1
}

# A deflection of the right stick toward an error of E pixels on one axis, when the larger error is
# M: 400 for the larger, in proportion for the other, and past the dead zone unless 0.
_pad_deflection() {
    local d=$((400 * $1 / $2))
    [ "$d" -eq 0 ] || [ "${d#-}" -ge 170 ] || d=$(($1 < 0 ? -170 : 170))
    echo "$d"
}

# Steers into the box X, Y, W, H and taps button 0 (the menus' click) until the window shows the
# screen NAME: three times at most, each time waiting up to 30 seconds for the screen; fails the
# test when the cursor cannot be steered there or the screen never shows.
pad_click_until() {
    local name=$5
    for _ in 1 2 3; do
        pad_steer_into "$1" "$2" "$3" "$4" ||
            harness_fail "the right stick did not steer the cursor into the box at $1, $2 of $3 by $4 (for $name)"
        echo "$HARNESS_PROGRAM: the cursor stands in the box at $1, $2 after $_pad_pushes pushes (for $name)"
        pad_tap 0
        harness_wait_for 30 screens_shows "$name" && return 0
    done
    screens_expect "$name" 0
}
