# Sourced by end-to-end tests after wine-harness.sh: a scripted game controller for the gamepad
# programs (tests/e2e/scripted_pad). Wine's device bus finds it through SDL, so the game reads it
# through its own DirectInput code as a plain joystick.
#   pad_begin                       builds the controller's library into the run's folder and puts it
#                                   in the environment of every wine process started afterwards;
#                                   call it after harness_scenario and before harness_start
#   pad_set X Y RX RY [BUTTONS]     the sticks in the game's units (-1024..1024: X, Y the left stick,
#                                   RX, RY the right one) and the buttons held (numbers from 0); each
#                                   setting is kept with its time in HARNESS_ARTIFACTS/pad.log
#   pad_tap BUTTON                  presses a button for half a second, which a slow frame still sees
#   pad_centre                      both sticks centred, no button held
#   pad_steer_to X Y [TX TY [S]]   steers the full-size cursor with the right stick to within TX, TY
#                                   pixels (10 unless given) of X, Y, in S seconds (90 unless given)
#   pad_click_until X Y W H NAME [S]
#                                   steers into the W by H box centred on X, Y and clicks with button
#                                   0 until screen NAME shows
#   pad_hover_button_below X Y W H brings the in-game cursor, too small to find, down from the
#                                   screen's middle over the menu button there
#   pad_click_button_below X Y W H FROM NAME
#                                   the same, then clicks while screen FROM shows until screen NAME
#                                   shows
# Where pad_steer_to last saw the cursor is kept in PAD_CURSOR_SEEN ("X Y", or "nowhere"), for the
# messages of a failure.
PAD_CURSOR_SEEN=nowhere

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
    printf '%(%T)T.%s %s\n' -1 "${EPOCHREALTIME#*.}" "$*" >>"$HARNESS_ARTIFACTS/pad.log"
}

pad_centre() {
    pad_set 0 0 0 0
}

pad_tap() {
    pad_set 0 0 0 0 "$1"
    sleep 0.5
    pad_centre
}

# The right stick's deflection in the game's units, signed as DIRECTION (0 for none), that moves
# the cursor SPEED pixels a second on a fast game: the stick reads 40 at 1024 and each unit it reads
# is 25 pixels a second. At least 170 (150 pixels a second, the least push past the dead zone), at
# most full deflection (1000 pixels a second).
_pad_deflection() {
    local direction=$1 raw=$(($2 * 1024 / 1000 + 4))
    raw=$((raw < 170 ? 170 : raw > 1024 ? 1024 : raw))
    [ "$direction" -eq 0 ] && raw=0
    echo $((direction < 0 ? -raw : raw))
}

# Whether a look finds the cursor 3 pixels or more from X, Y on an axis, or finds it nowhere.
_pad_cursor_moved_from() {
    local x y
    read -r x y < <(harness_cursor_position) || return 0
    [ $((x - $1)) -ge 3 ] || [ $((x - $1)) -le -3 ] || [ $((y - $2)) -ge 3 ] || [ $((y - $2)) -le -3 ]
}

_pad_cursor_found() {
    harness_cursor_position >/dev/null
}

# A cursor that no look finds stands at the screen's edge, where its dot is cut off: it is pushed
# toward the top left corner, where the game holds it, and then out along the diagonal at the least
# push until a look finds it.
_pad_find_cursor() {
    pad_set 0 0 -1024 -1024
    sleep 3
    pad_set 0 0 170 170
    harness_wait_for 20 _pad_cursor_found
    pad_centre
    sleep 0.2
}

# How long a push near the target lasts, in seconds: the last length a look saw move the cursor.
PAD_PULSE=0.12

# A push from X, Y toward a target DX, DY pixels off, at five times each axis's distance a second:
# a push of an eighth of a second moves the cursor three fifths of the way on a fast game, and each
# frame that sees it a quarter of the way on a loaded one. A loaded game misses a push shorter than
# its frame: a push the next look does not see move the cursor is made again twice as long, up to
# 2 seconds, and a push starts at half the length that moved the cursor the time before. Each push
# ends before the look, so a slow look never lengthens it.
_pad_push_near() {
    local x=$1 y=$2 rx ry pulse
    rx=$(_pad_deflection "$3" $((5 * ${3#-})))
    ry=$(_pad_deflection "$4" $((5 * ${4#-})))
    pulse=$(awk -v p="$PAD_PULSE" 'BEGIN { printf "%.2f", (p / 2 < 0.12 ? 0.12 : p / 2) }')
    while :; do
        pad_set 0 0 "$rx" "$ry"
        sleep "$pulse"
        pad_centre
        sleep 0.2
        if _pad_cursor_moved_from "$x" "$y"; then
            PAD_PULSE=$pulse
            return 0
        fi
        awk -v p="$pulse" 'BEGIN { exit !(p < 2) }' || return 0
        pulse=$(awk -v p="$pulse" 'BEGIN { printf "%.2f", (2 * p > 2 ? 2 : 2 * p) }')
    done
}

# The speed of a held push, in tenths of pixels a second for each pixel of the distance, at first
# the distance a second: kept so that each look finds the cursor a fifth to a half of the way
# nearer than the look before.
PAD_GAIN=10

# Adjusts PAD_GAIN to a held push that moved the cursor MOVED pixels between two looks, when the
# first of them found it DISTANCE pixels from the target: halved (to 2 at the least) when it moved
# more than half the way, half as much again (to 50 at the most) when less than a fifth. A fast
# game moves the cursor as long as a look takes, which can be a second and more; a loaded game a
# step for each frame, a twentieth of a second's worth however long the frame.
_pad_adjust_gain() {
    if [ $((2 * $1)) -gt "$2" ]; then
        PAD_GAIN=$((PAD_GAIN / 2 < 2 ? 2 : PAD_GAIN / 2))
    elif [ $((5 * $1)) -lt "$2" ]; then
        PAD_GAIN=$((PAD_GAIN * 3 / 2 > 50 ? 50 : PAD_GAIN * 3 / 2))
    fi
}

# Steers the cursor with the right stick until it stands within TX, TY pixels of X, Y (10 unless
# given), looking at the screen all along. The game moves the cursor by the stick's speed times a
# frame's time, but a slow frame no further than a frame at 20 a second: a fast game moves it for
# as long as a push is held, a loaded one by a short step for each frame that sees the push,
# however long the frames. So each push is as fast as the distance is long, and neither carries the
# cursor past the target. Further than 150 pixels on an axis, the stick is held toward it
# (PAD_GAIN) until a look finds it nearer; then the stick is let go and the cursor looked at once
# it stands still. Nearer, a push (_pad_push_near), then a look once the cursor stands still, so
# that a push a slow game shows late is not made twice. A look that loses the cursor while it
# moves looks again once it stands still; a cursor still not found is looked for
# (_pad_find_cursor). False when it does not get there in S seconds (90 unless given).
pad_steer_to() {
    local tx=$1 ty=$2 near_x=${3:-10} near_y=${4:-10} seconds=${5:-90} x y dx dy m held= steady= was wx wy wm started=$SECONDS
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        if ! read -r x y < <(if [ -n "$held" ]; then harness_cursor_position; else harness_cursor_still; fi); then
            pad_centre
            if [ -z "$held" ]; then
                PAD_CURSOR_SEEN=nowhere
                _pad_find_cursor
            fi
            held=
            steady=
            continue
        fi
        PAD_CURSOR_SEEN="$x $y"
        dx=$((tx - x))
        dy=$((ty - y))
        # An axis already within reach is left alone, so that the other's pushes do not move it out.
        [ "${dx#-}" -le "$near_x" ] && dx=0
        [ "${dy#-}" -le "$near_y" ] && dy=0
        m=$((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}))
        if [ -n "$steady" ]; then
            read -r wx wy wm <<<"$was"
            wx=$((wx > x ? wx - x : x - wx))
            wy=$((wy > y ? wy - y : y - wy))
            _pad_adjust_gain $((wx > wy ? wx : wy)) "$wm"
        fi
        if [ "$m" -le 150 ] && [ -n "$held" ]; then
            # A held push carries the cursor on while a look takes: it is let go and looked at again.
            pad_centre
            held=
            steady=
            continue
        fi
        [ "$m" -eq 0 ] && return 0
        if [ "$m" -gt 150 ]; then
            # Held only on the axes still far off; the near one waits for the pushes.
            pad_set 0 0 "$(_pad_deflection $((${dx#-} > 150 ? dx : 0)) $((PAD_GAIN * ${dx#-} / 10)))" \
                "$(_pad_deflection $((${dy#-} > 150 ? dy : 0)) $((PAD_GAIN * ${dy#-} / 10)))"
            # The next look measures the push that was held since this one, once it was held before.
            steady=$held
            was="$x $y $m"
            held=1
        else
            _pad_push_near "$x" "$y" "$dx" "$dy"
        fi
    done
    pad_centre
    return 1
}

# Steers into the W by H box centred on X, Y (less 4 pixels each side for where the dot's centre
# lies) and taps button 0 (the menus' click) until the window shows the screen NAME (up to S
# seconds, 60); fails the test when the cursor cannot be steered there or the screen never shows.
pad_click_until() {
    local x=$1 y=$2 near_x=$(($3 / 2 - 4)) near_y=$(($4 / 2 - 4)) name=$5 seconds=${6:-60} started=$SECONDS
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        pad_steer_to "$x" "$y" "$near_x" "$near_y" ||
            harness_fail "the right stick did not steer the cursor into the box at $x, $y (for $name; last seen at $PAD_CURSOR_SEEN)"
        pad_tap 0
        harness_wait_for 6 screens_shows "$name" && return 0
    done
    # A tap the loaded game took late (the title loads its scene first) shows its screen later.
    screens_expect "$name"
}

# In a game the cursor is drawn at half size and tinted, too small to find, and the game holds it
# at the screen's middle: a menu button at X, Y of size W by H straight below is reached by gentle
# pushes down (150 pixels a second), each followed by a look, until the button shows the cursor over
# it. Each push lasts as long as the look before it took: a look takes a fraction of a second on a
# fast game, and a loaded game's frame, which moves the cursor no further than a frame at 20 a
# second (8 pixels at that push), takes about as long as a loaded look; either way a push moves the
# cursor less than a button's height. A push the game missed moves it not at all. A cursor that
# went over the button unseen is pushed back the other way, twice as many pushes, and so on. It is
# over the button once it stays there, which pad_click_button's taps need.
pad_hover_button_below() {
    local x=$1 y=$2 w=$3 h=$4 i push=170 span=40 pushes=0 looked look hovered
    for ((i = 0; i < 200; i++)); do
        looked=$EPOCHREALTIME
        hovered=
        harness_button_hovered "$x" "$y" "$w" "$h" && hovered=1
        look=$(awk -v a="$looked" -v b="$EPOCHREALTIME" 'BEGIN { s = b - a; printf "%.2f", (s < 0.1 ? 0.1 : (s > 2 ? 2 : s)) }')
        if [ -n "$hovered" ]; then
            # The last push can reach a loaded game a frame late and carry the cursor on: it has
            # arrived once it stays over the button, else it is brought back a few pushes at a time.
            sleep 0.6
            harness_button_hovered "$x" "$y" "$w" "$h" && return 0
            push=$((-push))
            span=4
            pushes=0
        fi
        if [ "$pushes" -ge "$span" ]; then
            push=$((-push))
            span=$((span * 2))
            pushes=0
        fi
        pushes=$((pushes + 1))
        pad_set 0 0 0 "$push"
        sleep "$look"
        pad_centre
        sleep 0.15
    done
    harness_fail "the right stick did not move the cursor over the button at $x, $y"
}

# The same, then taps button 0 while the screen FROM shows, until the window shows the screen NAME:
# the cursor is brought over the button again when a push a slow frame took late carried it off,
# and a tap the loaded game took late (it leaves a game first) is never followed by one on the
# screen that comes after.
pad_click_button_below() {
    local x=$1 y=$2 w=$3 h=$4 from=$5 name=$6 started=$SECONDS
    while [ $((SECONDS - started)) -lt 90 ]; do
        if screens_shows "$from"; then
            harness_button_hovered "$x" "$y" "$w" "$h" || pad_hover_button_below "$x" "$y" "$w" "$h"
            pad_tap 0
        fi
        harness_wait_for 6 screens_shows "$name" && return 0
    done
    screens_expect "$name" 0
}
