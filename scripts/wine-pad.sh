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
#   pad_button_hovered X Y W H      whether the menu button there shows the cursor over it
#   pad_hover_button X Y W H [up|down]
#                                   brings the cursor, whatever its size, over a menu button that
#                                   lies across the line at 45 degrees from the top left corner
#   pad_click_button X Y W H NAME [up|down]
#                                   the same (or straight up or down from where it stands), then
#                                   clicks until screen NAME shows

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
# second at least, which a slow frame still sees), then a look. A frame moves the cursor by the
# stick times the frame's whole time, so a long frame carries it past a target only a few pixels
# wide: a button is aimed at as a whole (its box less the dot's few pixels of doubt). A cursor not
# found (at the screen's edge, where its dot is cut off) is pushed into the top left corner, where
# the game holds it, and out along the diagonal. False when it does not get there in S seconds (90
# unless given).
pad_steer_to() {
    local tx=$1 ty=$2 near_x=${3:-10} near_y=${4:-10} seconds=${5:-90} x y dx dy m started=$SECONDS
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        if ! read -r x y < <(harness_cursor_position); then
            pad_set 0 0 -1024 -1024
            sleep 1.5
            pad_set 0 0 170 170
            sleep 0.6
            pad_centre
            sleep 0.2
            continue
        fi
        dx=$((tx - x))
        dy=$((ty - y))
        # An axis already within reach is left alone, so that the other's pushes do not move it out.
        [ "${dx#-}" -le "$near_x" ] && dx=0
        [ "${dy#-}" -le "$near_y" ] && dy=0
        if [ "$dx" -eq 0 ] && [ "$dy" -eq 0 ]; then
            pad_centre
            return 0
        fi
        m=$((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}))
        if [ "$m" -gt 150 ]; then
            # Held only on the axes still far off; the near one waits for the timed pushes.
            pad_set 0 0 $((dx < -150 ? -170 : dx > 150 ? 170 : 0)) $((dy < -150 ? -170 : dy > 150 ? 170 : 0))
        else
            pad_set 0 0 $((dx < 0 ? -170 : dx > 0 ? 170 : 0)) $((dy < 0 ? -170 : dy > 0 ? 170 : 0))
            sleep "$(awk -v m="$m" 'BEGIN { s = m * 0.5 / 150; if (s < 0.12) s = 0.12; printf "%.2f", s }')"
            pad_centre
            sleep 0.2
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
            harness_fail "the right stick did not steer the cursor into the box at $x, $y (for $name)"
        pad_tap 0
        harness_wait_for 6 screens_shows "$name" && return 0
    done
    # A tap the loaded game took late (the title loads its scene first) shows its screen later.
    screens_expect "$name"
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

# In a game, and on the menus after one, the cursor is drawn at half size, too small to find. A
# menu button at X, Y of size W by H that lies across the line at 45 degrees from the screen's top
# left corner is reached from that corner, where the game holds a cursor pushed against it: a
# quick push along the line for most of the way (the stick at 400 moves it 375 pixels a second at
# most), then short gentle pushes, each followed by a look, until the button shows the cursor over
# it. With "up" or "down" after the size, the cursor is pushed straight up or down from where it
# stands instead. A push that two long frames see can carry the cursor over the button unseen: the
# pushes then turn back the other way, twice as many, and so on, crossing the button again. It is
# over the button once it stays there, which pad_click_button's taps need.
# pad_click_button then taps button 0 until the window shows the screen NAME.
pad_hover_button() {
    local x=$1 y=$2 w=$3 h=$4 way=${5:-line} i push span=20 pushes=0 rx ry
    case $way in
    up) push="0 -170" ;;
    down) push="0 170" ;;
    *)
        push="170 170"
        [ "$y" -ge $((x - h)) ] && [ "$y" -le $((x + w)) ] || harness_fail "the button at $x, $y is off the cursor's line"
        pad_set 0 0 -1024 -1024
        sleep 1.5
        pad_set 0 0 400 400
        sleep "$(awk -v y="$y" 'BEGIN { printf "%.2f", y * 0.8 / 375 }')"
        pad_centre
        # A full-size cursor (the menus after a game) is found there and steered on along the line
        # to the middle of its way across the button, which a loaded machine's slow frames cannot
        # make miss, and where a later step expects it; the short pushes below finish the way for
        # one too small to find.
        if harness_cursor_position >/dev/null; then
            local across=$(((x > y ? x : y) + (x + w < y + h ? x + w : y + h)))
            pad_steer_to $((across / 2)) $((across / 2)) $((h / 2 - 4)) $((h / 2 - 4)) 20 || true
        fi
        ;;
    esac
    for ((i = 0; i < 200; i++)); do
        if pad_button_hovered "$x" "$y" "$w" "$h"; then
            # The last push can reach a loaded game a frame late and carry the cursor on: it has
            # arrived once it stays over the button, else it is brought back a few pushes at a time.
            sleep 0.6
            pad_button_hovered "$x" "$y" "$w" "$h" && return 0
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
pad_click_button() {
    pad_hover_button "$1" "$2" "$3" "$4" "${6:-}"
    local name=$5
    for _ in 1 2 3; do
        pad_tap 0
        harness_wait_for 6 screens_shows "$name" && return 0
    done
    # A tap the loaded game took late (the title loads its scene first) shows its screen later.
    screens_expect "$name"
}
