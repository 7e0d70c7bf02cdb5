# Sourced by end-to-end tests after wine-harness.sh: a scripted game controller for the gamepad
# programs (tests/e2e/scripted_pad). Wine's device bus finds it through SDL, so the game reads it
# through its own DirectInput code as a plain joystick.
#   pad_begin                       builds the controller's library into the run's folder and puts it
#                                   in the environment of every wine process started afterwards;
#                                   call it after harness_scenario and before harness_start
#   pad_set X Y RX RY [BUTTONS]     the sticks in the game's units (-1024..1024: X, Y the left stick,
#                                   RX, RY the right one) and the buttons held (numbers from 0); each
#                                   setting is kept with its time in HARNESS_ARTIFACTS/pad.log
#   pad_tap BUTTON                  presses a button until the controller has taken it, then for half
#                                   a second and two frames drawn, which a slow frame still sees, and
#                                   lets it go until the controller has taken that too: wine's device
#                                   process, which reads the controller, can be left unrun on a loaded
#                                   machine for longer than the tap, which it would then never see
#   pad_centre                      both sticks centred, no button held
#   pad_frames                      the frames the game has drawn so far (0 before its first)
#   pad_wait_frames N [S]           waits until the game has drawn N frames more, S seconds at most
#                                   (60); false when it has not
#   pad_wait_game_time MS FRAME     waits for MS milliseconds of a game that steps by at most FRAME
#                                   milliseconds a frame: MS have passed and MS / FRAME frames drawn
#   pad_wait_for S CHECK...         waits until the command CHECK succeeds, for S seconds of the
#                                   game's time at most (S seconds and 4 S frames drawn, 8 S seconds
#                                   for a game that draws none); false when it never did
#   pad_steer_to X Y [TX TY [S]]   steers the cursor, full-size or the play view's half-size one,
#                                   with the right stick to within TX, TY pixels (10 unless given) of
#                                   X, Y, in S seconds (90 unless given)
#   pad_click_until X Y W H NAME [S]
#                                   steers into the W by H box centred on X, Y and clicks with button
#                                   0 until screen NAME shows
#   pad_click_from X Y W H FROM NAME
#                                   steers into the menu button with its corner at X, Y, of size W by
#                                   H, and clicks while screen FROM shows with the button lit under
#                                   the cursor, until screen NAME shows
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
    _pad_log "$*"
}

# A line of the controller's log, with its time and the frames drawn by then.
_pad_log() {
    _pad_count_frames
    printf '%(%T)T.%s frame %s: %s\n' -1 "${EPOCHREALTIME#*.}" "$PAD_FRAMES" "$*" >>"$HARNESS_ARTIFACTS/pad.log"
}

pad_centre() {
    pad_set 0 0 0 0
}

pad_tap() {
    pad_set 0 0 0 0 "$1"
    _pad_wait_buttons_taken $((1 << $1))
    sleep 0.5
    pad_wait_frames 2 10
    pad_centre
    _pad_wait_buttons_taken 0
}

# Waits until the controller has taken the buttons of MASK (as pad_set writes them), a minute at
# most or until the game ends; a wait of a tenth of a second or more, or one that ends without
# them, is kept in the log.
_pad_wait_buttons_taken() {
    local mask=$1 started=${EPOCHREALTIME/./} waited
    _pad_read_number .buttons
    while [ "$PAD_NUMBER" != "$mask" ]; do
        waited=$(((${EPOCHREALTIME/./} - started) / 1000))
        if [ "$waited" -ge 60000 ] || ! kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null; then
            _pad_log "the controller has not taken the buttons $mask in $waited ms (it holds ${PAD_NUMBER:-none})"
            return 1
        fi
        sleep 0.01
        _pad_read_number .buttons
    done
    waited=$(((${EPOCHREALTIME/./} - started) / 1000))
    [ "$waited" -lt 100 ] || _pad_log "the controller took the buttons $mask after $waited ms"
}

# The number that the controller's library keeps in the file named by the control file's name and
# SUFFIX, into PAD_NUMBER; empty while there is none.
_pad_read_number() {
    local again
    PAD_NUMBER=
    read -r PAD_NUMBER 2>/dev/null <"$KEXO_PAD_CONTROL$1" || return 0
    # The library rewrites its line in place: two reads that agree hold a whole number.
    while read -r again 2>/dev/null <"$KEXO_PAD_CONTROL$1" && [ "$again" != "$PAD_NUMBER" ]; do
        PAD_NUMBER=$again
    done
    [ -z "$PAD_NUMBER" ] || PAD_NUMBER=$((10#$PAD_NUMBER))
}

# The frames the game has drawn, as the controller's library counts them in the game's process,
# into PAD_FRAMES; 0 before the first.
_pad_count_frames() {
    _pad_read_number .frames
    PAD_FRAMES=${PAD_NUMBER:-0}
}

pad_frames() {
    _pad_count_frames
    echo "$PAD_FRAMES"
}

pad_wait_frames() {
    local started=$SECONDS until
    _pad_count_frames
    until=$((PAD_FRAMES + $1))
    while [ "$PAD_FRAMES" -lt "$until" ]; do
        [ $((SECONDS - started)) -lt "${2:-60}" ] && kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || return 1
        sleep 0.03
        _pad_count_frames
    done
}

# The right stick's deflection in the game's units, signed as DIRECTION (0 for none), that moves
# the cursor SPEED pixels a second: the stick reads 40 at 1024 and each unit it reads is 25 pixels a
# second. At least 170 (150 pixels a second, the least push past the dead zone), at most full
# deflection (1000 pixels a second).
_pad_deflection() {
    local direction=$1 raw=$(($2 * 1024 / 1000 + 4))
    raw=$((raw < 170 ? 170 : raw > 1024 ? 1024 : raw))
    [ "$direction" -eq 0 ] && raw=0
    echo $((direction < 0 ? -raw : raw))
}

# Waits for MS milliseconds of a game whose frames take at most FRAME milliseconds each: the game
# steps the cursor by at most a frame's time at 20 frames a second (50 ms), the world by a frame's
# time up to a quarter of a second (250 ms), so a slow game's frames take as long as a fast game's
# milliseconds. Returns once MS milliseconds have passed and the game has drawn as many frames as
# one at that frame time draws in them, 90 seconds at most.
pad_wait_game_time() {
    local ms=$1 frame=$2 started=$SECONDS frames
    _pad_count_frames
    frames=$((PAD_FRAMES + (ms + frame - 1) / frame))
    sleep "$((ms / 1000)).$(printf '%03d' $((ms % 1000)))"
    _pad_count_frames
    while [ "$PAD_FRAMES" -lt "$frames" ] && [ $((SECONDS - started)) -lt 90 ]; do
        sleep 0.02
        _pad_count_frames
    done
}

pad_wait_for() {
    local seconds=$1 started=$SECONDS frames
    shift
    _pad_count_frames
    frames=$((PAD_FRAMES + 4 * seconds))
    while :; do
        "$@" && return 0
        kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || return 1
        _pad_count_frames
        if [ $((SECONDS - started)) -ge "$seconds" ] && [ "$PAD_FRAMES" -ge "$frames" ] ||
            [ $((SECONDS - started)) -ge $((8 * seconds)) ]; then
            return 1
        fi
        sleep 0.3
    done
}

# Holds the right stick at RX, RY for MS milliseconds of the cursor's time, then centres it.
_pad_push_for() {
    pad_set 0 0 "$1" "$2"
    pad_wait_game_time "$3" 50
    pad_centre
}

# Where the cursor stands once it stands still: two looks with two frames drawn between them find
# it at the same place (four tries at most). False when a look does not find it.
_pad_cursor_settled() {
    local seen now
    seen=$(harness_cursor_position) || return 1
    for _ in 1 2 3 4; do
        pad_wait_frames 2 10
        now=$(harness_cursor_position) || return 1
        [ "$now" = "$seen" ] && break
        seen=$now
    done
    echo "$seen"
}

_pad_cursor_found() {
    harness_cursor_position >/dev/null
}

# A cursor that no look finds stands at the screen's edge, where its dot is cut off: it is pushed
# toward the top left corner, where the game holds it, and then out along the diagonal at the least
# push until a look finds it.
_pad_find_cursor() {
    _pad_push_for -1024 -1024 2000
    pad_set 0 0 170 170
    pad_wait_for 20 _pad_cursor_found
    pad_centre
}

# The share, in percent, of a push's planned move that the cursor made, learnt from the pushes
# (_pad_push_toward): a push is planned for the stick's speed and the frames' times, which the game
# can take a frame early or late.
PAD_REACH=100

# A push from X, Y toward a target DX, DY pixels off, as long as the farther axis needs at this
# reach. The stick's speed is at most ten thirds of the distance a second, between 150 and 1000
# pixels a second: the game takes the stick a poll of wine's device bus late, a tenth of a second
# at most, and the push's end a frame early or late, so that the cursor ends a third of the way
# off at the most, and a push near the target ends within 15 pixels of it. An axis that would move
# slower than 150 pixels a second is left for a later push. The cursor is looked at once it stands
# still, and the share of the move it made on the farther axis, when far enough to tell, is taken
# half into the reach (between a half and twice).
_pad_push_toward() {
    local x=$1 y=$2 dx=$3 dy=$4 m v ms vx vy moved nx ny
    m=$((${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}))
    v=$((m * 10 / 3))
    v=$((v < 150 ? 150 : v > 1000 ? 1000 : v))
    ms=$((m * 1000 / v))
    vx=$((${dx#-} * 1000 / ms))
    vy=$((${dy#-} * 1000 / ms))
    [ "$vx" -lt 150 ] && [ "${dx#-}" -lt "$m" ] && dx=0
    [ "$vy" -lt 150 ] && [ "${dy#-}" -lt "$m" ] && dy=0
    _pad_push_for "$(_pad_deflection "$dx" "$vx")" "$(_pad_deflection "$dy" "$vy")" $((ms * 100 / PAD_REACH))
    read -r nx ny < <(_pad_cursor_settled) || return 0
    [ "$m" -ge 40 ] || return 0
    if [ "${dx#-}" -ge "${dy#-}" ]; then
        moved=$(((nx - x) * (dx < 0 ? -1 : 1)))
    else
        moved=$(((ny - y) * (dy < 0 ? -1 : 1)))
    fi
    moved=$(((PAD_REACH + moved * PAD_REACH / m) / 2))
    PAD_REACH=$((moved < 50 ? 50 : moved > 200 ? 200 : moved))
}

# Steers the cursor with the right stick until it stands within TX, TY pixels of X, Y (10 unless
# given), looking at the screen after each push: each push is sized from where the cursor stands,
# at the reach the pushes before it showed, and a cursor no look finds is looked for
# (_pad_find_cursor). An axis already within reach is left alone, so that the other's pushes do
# not move it out. False when it does not get there in S seconds (90 unless given).
pad_steer_to() {
    local tx=$1 ty=$2 near_x=${3:-10} near_y=${4:-10} seconds=${5:-90} x y dx dy started=$SECONDS
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        if ! read -r x y < <(_pad_cursor_settled); then
            PAD_CURSOR_SEEN=nowhere
            _pad_find_cursor
            continue
        fi
        PAD_CURSOR_SEEN="$x $y"
        _pad_log "the cursor stands at $x $y, steered to $tx $ty"
        dx=$((tx - x))
        dy=$((ty - y))
        [ "${dx#-}" -le "$near_x" ] && dx=0
        [ "${dy#-}" -le "$near_y" ] && dy=0
        [ "$dx" -eq 0 ] && [ "$dy" -eq 0 ] && return 0
        _pad_push_toward "$x" "$y" "$dx" "$dy"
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
        pad_wait_for 6 screens_shows "$name" && return 0
    done
    # A tap the loaded game took late (the title loads its scene first) shows its screen later.
    screens_expect "$name"
}

# Taps button 0 while the screen FROM shows, with the cursor steered into the menu button at X, Y
# (its corner) of size W by H and the button lit under it, until the window shows the screen NAME:
# a tap the loaded game took late (it leaves a game first) is never followed by one on the screen
# that comes after.
pad_click_from() {
    local x=$1 y=$2 w=$3 h=$4 from=$5 name=$6 started=$SECONDS
    while [ $((SECONDS - started)) -lt 90 ]; do
        if screens_shows "$from"; then
            pad_steer_to $((x + w / 2)) $((y + h / 2)) $((w / 2 - 4)) $((h / 2 - 4)) ||
                harness_fail "the right stick did not steer the cursor over the button at $x, $y (last seen at $PAD_CURSOR_SEEN)"
            harness_button_hovered "$x" "$y" "$w" "$h" ||
                harness_fail "the button at $x, $y is not lit with the cursor at $PAD_CURSOR_SEEN over it"
            pad_tap 0
        fi
        pad_wait_for 6 screens_shows "$name" && return 0
    done
    screens_expect "$name" 0
}
