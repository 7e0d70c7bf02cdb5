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
}

pad_centre() {
    pad_set 0 0 0 0
}

pad_tap() {
    pad_set 0 0 0 0 "$1"
    sleep 0.5
    pad_centre
}

# Steers the cursor with the right stick until it stands within TX, TY pixels of X, Y (10 unless
# given), at the least deflection past the dead zone (150 pixels a second), looking at the screen
# all along. On a loaded machine the game misses many a short push, and sees many another for a
# moment only: while the cursor is further than 150 pixels on an axis, the stick is held toward it
# until a look finds it nearer; nearer, a push for half the time the distance asks (an eighth of a
# second at least, which a slow frame still sees), then a look once the cursor stands still, so
# that a push a slow game shows late is not made twice. A frame moves the cursor by the
# stick times the frame's whole time, so a long frame carries it past a target only a few pixels
# wide: a button is aimed at as a whole (its box less the dot's few pixels of doubt). A cursor not
# found (at the screen's edge, where its dot is cut off) is pushed into the top left corner, where
# the game holds it, and out along the diagonal. False when it does not get there in S seconds (90
# unless given).
pad_steer_to() {
    local tx=$1 ty=$2 near_x=${3:-10} near_y=${4:-10} seconds=${5:-90} x y dx dy m held= started=$SECONDS
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        if ! read -r x y < <(if [ -n "$held" ]; then harness_cursor_position; else harness_cursor_still; fi); then
            PAD_CURSOR_SEEN=nowhere
            pad_set 0 0 -1024 -1024
            sleep 1.5
            pad_set 0 0 170 170
            sleep 0.6
            pad_centre
            sleep 0.2
            held=
            continue
        fi
        PAD_CURSOR_SEEN="$x $y"
        dx=$((tx - x))
        dy=$((ty - y))
        # An axis already within reach is left alone, so that the other's pushes do not move it out.
        [ "${dx#-}" -le "$near_x" ] && dx=0
        [ "${dy#-}" -le "$near_y" ] && dy=0
        if [ "$dx" -eq 0 ] && [ "$dy" -eq 0 ]; then
            pad_centre
            # A push that a slow frame took late carries the cursor on after the look that saw it
            # there: it has arrived once it stands still there.
            [ -z "$held" ] && return 0
            held=
            continue
        fi
        m=$((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}))
        if [ "$m" -gt 150 ]; then
            # Held only on the axes still far off; the near one waits for the timed pushes.
            pad_set 0 0 $((dx < -150 ? -170 : dx > 150 ? 170 : 0)) $((dy < -150 ? -170 : dy > 150 ? 170 : 0))
            held=1
        else
            pad_set 0 0 $((dx < 0 ? -170 : dx > 0 ? 170 : 0)) $((dy < 0 ? -170 : dy > 0 ? 170 : 0))
            sleep "$(awk -v m="$m" 'BEGIN { s = m * 0.5 / 150; if (s < 0.12) s = 0.12; printf "%.2f", s }')"
            pad_centre
            sleep 0.2
            held=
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
# at the screen's middle: a menu button at X, Y of size W by H straight below is reached by short
# gentle pushes down, each followed by a look, until the button shows the cursor over it. A push
# that two long frames see can carry the cursor over the button unseen: the pushes then turn back
# the other way, twice as many, and so on, crossing the button again. It is over the button once it
# stays there, which pad_click_button's taps need.
pad_hover_button_below() {
    local x=$1 y=$2 w=$3 h=$4 i push="0 170" span=20 pushes=0 rx ry
    for ((i = 0; i < 200; i++)); do
        if harness_button_hovered "$x" "$y" "$w" "$h"; then
            # The last push can reach a loaded game a frame late and carry the cursor on: it has
            # arrived once it stays over the button, else it is brought back a few pushes at a time.
            sleep 0.6
            harness_button_hovered "$x" "$y" "$w" "$h" && return 0
            read -r rx ry <<<"$push"
            push="$((-rx)) $((-ry))"
            span=4
            pushes=0
        fi
        if [ "$pushes" -ge "$span" ]; then
            read -r rx ry <<<"$push"
            push="$((-rx)) $((-ry))"
            span=$((span * 2))
            pushes=0
        fi
        pushes=$((pushes + 1))
        # shellcheck disable=SC2086 # the two deflections
        pad_set 0 0 $push
        # Short enough that a slow frame moves the cursor less than a button's height.
        sleep 0.05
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
