# Sourced by end-to-end tests: runs a game program under wine on Xvfb and drives it.
#   harness_scenario FOLDER BUILD_DIR PROGRAM
#                                   one test of PROGRAM: sets HARNESS_PROGRAM, HARNESS_ARTIFACTS
#                                   (BUILD_DIR/FOLDER/PROGRAM, made empty) and HARNESS_GAME_DIR, a
#                                   game folder of the test's own inside the artifacts (the staged
#                                   programs and data of BUILD_DIR/game linked in, an empty gen\
#                                   for the caches it writes and _error.txt), then begins as
#                                   harness_begin does under the run name FOLDER-PROGRAM
#   harness_fail MESSAGE            ends the test with a failure that names the program, with the
#                                   screen at that moment, the program's exit code and wine's last
#                                   messages when it has ended
#   harness_begin BUILD_DIR RUN     a fresh wine prefix and HOME of the test's own, a display of its
#                                   own, ALSA file sink; registers the clean-up for every exit, also
#                                   on failure. Tests made this way run side by side.
#   harness_start GAME_DIR PROGRAM [desktop|screen] [ARGUMENT...]
#                                   starts GAME_DIR/PROGRAM.exe with GAME_DIR as working folder,
#                                   inside the game's virtual desktop as scripts/play does (the
#                                   default) or straight on the display, with the arguments given;
#                                   fails the test when wine cannot write the desktop setting
#   harness_display_size            the display's size, "WIDTHxHEIGHT"
#   harness_has_desktop             whether the game's virtual desktop is showing
#   harness_wait_window TITLE [S]   waits up to S seconds (30) for a window of exactly that title;
#                                   sets HARNESS_WINDOW. When wine's own start failed before the
#                                   program's first window, it starts the program again (twice at most)
#   harness_focus                   activates the window and clicks into it once
#   harness_key KEY [S]             presses a key (xdotool key names) for S seconds (0.2)
#   harness_tap_key_until KEY S CHECK...
#                                   taps KEY until the command CHECK succeeds (up to S seconds),
#                                   waiting four seconds for it after the first tap, twice as long
#                                   after each later one; false when it never did
#   harness_wait_for S CHECK...     waits up to S seconds until the command CHECK succeeds
#   harness_console_shown           whether the debug console is drawn over the screen
#   harness_console_line_shown      whether the console's input line shows typed text
#   harness_click_at FX FY          a left click at fractions of the window's width and height
#   harness_point_at FX FY          brings the menus' cursor there (false when it cannot be seen there)
#   harness_click                   a left click where the cursor stands
#   harness_cursor_position         where the cursor stands, "X Y": the menus' full-size cursor or the
#                                   play view's half-size one
#   harness_cursor_still            the same, once two looks in a row find it at the same place
#   harness_button_hovered X Y W H  whether the menu button there (pixels) shows the cursor over it
#   harness_wait_drawing [S]        waits up to S seconds (150: a Direct3D program's first frame
#                                   can take two minutes on a loaded machine) until the window shows
#                                   a drawn frame
#   harness_skip_intro              leaves the logo intro for the title menu (false when it fails)
#   harness_shows_title             whether the title screen is showing
#   harness_shows_button FX FY      whether a 240 by 40 menu button shows with its corner there
#   harness_quit_from_title         clicks the title menu's Quit button once the cursor shows over it
#   harness_type TEXT               types a text into the profiles page's name box, a letter once
#                                   the box shows the one before
#   harness_type_line TEXT          types a text into the console's line
#   harness_screenshot FILE         writes the program's window, in the format FILE's name ends with
#   harness_grab_region X Y W H FILE
#                                   writes a region of the program's window (its corner and size in
#                                   pixels) as PNG: a check grabs no more than it looks at
#   harness_image_mean FILE         mean brightness of an image, 0..1
#   harness_wait_exit [S]           waits up to S seconds (30) for the program; sets HARNESS_EXIT
#   harness_user_folder             the game's user folder inside the prefix
#   harness_settings_summary        size and version word of the settings file there
# Every process started here is stopped by its own id in harness_cleanup.

_harness_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$_harness_here/wine-env.sh"

HARNESS_PROGRAM=
HARNESS_PROGRAM_PID=
HARNESS_WINDOW=
HARNESS_EXIT=
HARNESS_START_ARGS=()
HARNESS_WINE_RESTARTS=0

harness_cleanup() {
    if [ -n "$HARNESS_PROGRAM_PID" ] && kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null; then
        kill "$HARNESS_PROGRAM_PID" 2>/dev/null
        sleep 1
        kill -9 "$HARNESS_PROGRAM_PID" 2>/dev/null
    fi
    # The prefix is the test's own: this ends only its wine processes.
    wineserver -k 2>/dev/null
    kexo_stop_xvfb
}

harness_fail() {
    echo "FAIL ($HARNESS_PROGRAM): $*" >&2
    if [ -n "$HARNESS_WINDOW" ] && [ -n "${HARNESS_ARTIFACTS:-}" ] &&
        harness_screenshot "$HARNESS_ARTIFACTS/failure.png" 2>/dev/null; then
        echo "the screen at the failure: $HARNESS_ARTIFACTS/failure.png" >&2
    fi
    if [ -n "$HARNESS_PROGRAM_PID" ] && ! kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null; then
        wait "$HARNESS_PROGRAM_PID" 2>/dev/null
        echo "the program had ended with exit code $?" >&2
    fi
    if [ -s "${HARNESS_WINE_LOG:-}" ]; then
        echo "wine's last messages ($HARNESS_WINE_LOG):" >&2
        tail -n 30 "$HARNESS_WINE_LOG" >&2
    fi
    exit 1
}

harness_scenario() {
    local build
    # Absolute, as the game folder links to it.
    build=$(cd "$2" && pwd)
    set -- "$1" "$build" "$3"
    HARNESS_PROGRAM=$3
    HARNESS_ARTIFACTS="$2/$1/$3"
    HARNESS_GAME_DIR="$HARNESS_ARTIFACTS/game"
    rm -rf "$HARNESS_ARTIFACTS"
    mkdir -p "$HARNESS_GAME_DIR/gen"
    local staged
    for staged in "$2"/game/*; do
        [ "$(basename "$staged")" = gen ] || [ "$(basename "$staged")" = _error.txt ] ||
            ln -s "$staged" "$HARNESS_GAME_DIR/"
    done
    harness_begin "$2" "$1-$3" || harness_fail "no wine environment"
}

harness_begin() {
    kexo_wine_env "$1" test "$2" || return 1
    # Wine's errors go to a log of the run, which a failure shows.
    export WINEDEBUG=-all,err+all
    HARNESS_WINE_LOG="$KEXO_WINE_RUN_DIR/wine.log"
    kexo_start_xvfb own || return 1
    trap harness_cleanup EXIT
}

harness_start() {
    local game_dir=$1 program=$2 where=${3:-desktop}
    shift $(($# < 3 ? $# : 3))
    HARNESS_START_ARGS=("$game_dir" "$program" "$where" "$@")
    # Writing the desktop setting starts wine's regedit, whose start can fail as the program's can.
    until kexo_game_desktop "$program" "$where" 2>>"$HARNESS_WINE_LOG"; do
        _harness_after_wine_start_failure "the desktop setting" ||
            harness_fail "wine could not write the program's desktop setting"
    done
    # At the harness's own priority: wine delivers a key or a click to the game's DirectInput
    # devices through a hook in the game's own process, which a lower priority starved on a busy
    # machine, so the window saw input that the game never read.
    (cd "$game_dir" && exec wine "./$program.exe" "$@" 2>>"$HARNESS_WINE_LOG") &
    HARNESS_PROGRAM_PID=$!
}

# Wine can fail to start at random: a new process finds the fixed address of its shared user data
# taken (by chance of the address layout), so the desktop's explorer or the program itself dies
# before any window shows, or the program finds no explorer to make its window in. That is wine's
# failure, not the game's: such a start is made again.
_harness_wine_start_failures=(-e 'failed to map the shared user data' -e 'failed to start explorer'
    -e 'explorer process failed to start')
_harness_wine_start_failed() {
    grep -q "${_harness_wine_start_failures[@]}" "$HARNESS_WINE_LOG" 2>/dev/null
}

# When wine's own start failed (twice at most a test), ends the prefix's wine processes and puts
# the log of the failed start aside, so that WHAT can be started again.
_harness_after_wine_start_failure() {
    [ "$HARNESS_WINE_RESTARTS" -lt 2 ] && _harness_wine_start_failed || return 1
    HARNESS_WINE_RESTARTS=$((HARNESS_WINE_RESTARTS + 1))
    echo "wine failed to start its own processes; starting $1 of $HARNESS_PROGRAM again:" >&2
    grep "${_harness_wine_start_failures[@]}" "$HARNESS_WINE_LOG" | head -n 3 >&2
    wineserver -k 2>/dev/null
    mv "$HARNESS_WINE_LOG" "$HARNESS_WINE_LOG.failed-start-$HARNESS_WINE_RESTARTS"
}

_harness_restart_after_wine_failure() {
    [ "$HARNESS_WINE_RESTARTS" -lt 2 ] && [ ${#HARNESS_START_ARGS[@]} -gt 0 ] && _harness_wine_start_failed ||
        return 1
    kill "$HARNESS_PROGRAM_PID" 2>/dev/null
    _harness_after_wine_start_failure "the program"
    wait "$HARNESS_PROGRAM_PID" 2>/dev/null
    harness_start "${HARNESS_START_ARGS[@]}"
}

harness_display_size() {
    xdotool getdisplaygeometry | tr ' ' x
}

harness_has_desktop() {
    xdotool search --onlyvisible --name '^Vezirizo - Wine desktop$' >/dev/null 2>&1
}

harness_wait_window() {
    local title=$1 seconds=${2:-30} waited=0
    HARNESS_WINDOW=
    # Polled rather than --sync: a search dies on the X error of a window that goes away while it
    # looks, as the windows of the previous test's program may still be doing.
    while [ -z "$HARNESS_WINDOW" ] && [ "$waited" -lt $((seconds * 5)) ]; do
        HARNESS_WINDOW=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1)
        [ -n "$HARNESS_WINDOW" ] && break
        if [ ${#HARNESS_START_ARGS[@]} -gt 0 ] && _harness_restart_after_wine_failure; then
            waited=0
            continue
        fi
        kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || return 1
        sleep 0.2
        waited=$((waited + 1))
    done
    # Once a window showed, the program is under way: a later failure is a failure.
    [ -n "$HARNESS_WINDOW" ] && HARNESS_START_ARGS=()
    [ -n "$HARNESS_WINDOW" ]
}

harness_focus() {
    xdotool windowactivate --sync "$HARNESS_WINDOW" 2>/dev/null || xdotool windowfocus "$HARNESS_WINDOW" 2>/dev/null
    xdotool mousemove --window "$HARNESS_WINDOW" 512 384 click 1
}

harness_key() {
    # The game acts on a key that went down since its frame before, however short the tap (it
    # reads DirectInput's buffer of key events); a second argument holds it longer.
    xdotool keydown "$1"
    sleep "${2:-0.2}"
    xdotool keyup "$1"
}

harness_wait_for() {
    local seconds=$1 started=$SECONDS
    shift
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        "$@" && return 0
        kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || return 1
        sleep 0.3
    done
    return 1
}

# Taps KEY until its effect shows. A tap must be short: the console closes again when F8 is held
# past its quarter-second guard (it clears the key sets every open frame, so a held key reads as
# newly pressed), and on a busy machine one frame can outlast the guard, so a tap held over a
# frame's end toggles twice. The game takes a tap however short, so it is let go at once. A tap
# made before the screen that takes it is up (a lesson still loading) is made again after four
# seconds without the effect, and each later one after twice as long as the one before (16 s at
# most): a key that toggles (F8) tapped again before a loaded game has shown the first tap's
# effect would undo it, tap after tap. The effect must still hold a moment later, as a slow game
# can take a tap late.
harness_tap_key_until() {
    local key=$1 seconds=$2 started=$SECONDS wait=4
    shift 2
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        harness_key "$key" 0.03
        if harness_wait_for "$wait" "$@"; then
            sleep 2
            "$@" && return 0
        fi
        wait=$((wait < 16 ? wait * 2 : 16))
    done
    return 1
}

# The console's half-transparent pane covers the top of the screen; a light line crosses its whole
# width 221 pixels down, brighter than the pane above and below it. Nothing else on the game's
# screens draws a line across the whole width there.
harness_console_shown() {
    local shot="$HARNESS_ARTIFACTS/console-check.png"
    harness_grab_region 0 213 1024 40 "$shot" && _harness_console_in "$shot"
}
# In a grab of the 40 rows from 213 down: rows 213, 221 and 229 of the screen.
_harness_console_in() {
    convert "$1" -crop 1024x1 -format '%[fx:mean.b]\n' info: 2>/dev/null | sed -n '1p;9p;17p' | {
        read -r above && read -r line && read -r below &&
            awk -v l="$line" -v a="$above" -v b="$below" 'BEGIN { exit !(l > a + 0.12 && l > b + 0.12) }'
    }
}

# The input line (white letters 35 pixels in and 235 down, over the pane that halves the
# brightness of what lies below it) shows a typed text; the pane must show in the same picture, as
# the title's clouds are as white where the line would be.
harness_console_line_shown() {
    local shot="$HARNESS_ARTIFACTS/console-line.png"
    harness_grab_region 0 213 1024 40 "$shot" && _harness_console_in "$shot" || return 1
    convert "$shot" -crop 300x18+35+21 +repage -fx 'min(r,min(g,b)) > 0.8 ? 1 : 0' -format '%[fx:mean]' info: |
        awk '{ exit !($1 > 0.02) }'
}

# A left click at a fraction of the window's size (the menus place their widgets that way), once
# harness_point_at has brought the cursor there.
harness_click_at() {
    harness_point_at "$1" "$2"
    harness_click
}

# Held a moment, as a player's click is; the game takes a press however short (it reads
# DirectInput's buffer of button events), so a slow frame never loses it.
harness_click() {
    xdotool sleep 0.3 mousedown 1 sleep 0.3 mouseup 1
}

# Brings the menus' cursor to fractions FX, FY of the window. The full-screen programs read the
# mouse as motion only: the cursor moves as far as the pointer does, and the pointer, which wine
# leaves where it is, stops at the window's and the display's edges (_harness_pointer_has_room),
# while a slow game shows the motion it got frames late. The cursor is moved in small paced steps,
# looked for once it stands still after each move, and moved on from there until it stands within
# 4 pixels of the target. A move the pointer has no room for, or a cursor not found (at the screen's
# edge, where its dot is cut off), is made from the top left corner instead: the cursor is pushed
# there, where the game clamps it and the pointer stops too, and moved the target's whole distance
# from there, once. False when it does not get there, or cannot be seen (the caller then looks at
# what it points at).
harness_point_at() {
    eval "$(xdotool getwindowgeometry --shell "$HARNESS_WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
    local tx ty x y dx dy cornered=
    tx=$(awk -v f="$1" -v s="$WIDTH" 'BEGIN { printf "%d", f * s }')
    ty=$(awk -v f="$2" -v s="$HEIGHT" 'BEGIN { printf "%d", f * s }')
    for _ in 1 2 3 4 5 6; do
        if read -r x y < <(harness_cursor_still); then
            dx=$((tx - x))
            dy=$((ty - y))
            [ "${dx#-}" -le 4 ] && [ "${dy#-}" -le 4 ] && return 0
            if [ -n "$cornered" ] || _harness_pointer_has_room "$dx" "$dy"; then
                _harness_move_by "$dx" "$dy" 50
                continue
            fi
        elif [ -n "$cornered" ]; then
            return 1
        fi
        cornered=1
        _harness_move_by -1600 -1600 200
        _harness_move_by "$tx" "$ty" 50
    done
    return 1
}

# Whether the pointer can move by DX, DY pixels. The game's cursor follows the pointer's motion,
# and the pointer stops a pixel inside the window (where the game holds it) and at the display's
# edges, so it can stand at an edge with the cursor far from the screen's own: on a display lower
# than the game's screen the pointer stops at the display's bottom, and a move further down is
# lost however often it is made.
_harness_pointer_has_room() {
    local X Y WIDTH HEIGHT SCREEN WINDOW px py display_width display_height
    eval "$(xdotool getmouselocation --shell)"
    px=$((X + $1))
    py=$((Y + $2))
    read -r display_width display_height < <(xdotool getdisplaygeometry)
    eval "$(xdotool getwindowgeometry --shell "$HARNESS_WINDOW" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    [ "$px" -ge $((X > -1 ? X + 1 : 0)) ] && [ "$py" -ge $((Y > -1 ? Y + 1 : 0)) ] &&
        [ "$px" -le $((X + WIDTH - 2 < display_width - 1 ? X + WIDTH - 2 : display_width - 1)) ] &&
        [ "$py" -le $((Y + HEIGHT - 2 < display_height - 1 ? Y + HEIGHT - 2 : display_height - 1)) ]
}

# Where the cursor stands once two looks in a row find it at the same place (five looks at most).
harness_cursor_still() {
    local seen now
    seen=$(harness_cursor_position) || return 1
    for _ in 1 2 3 4; do
        now=$(harness_cursor_position) || return 1
        [ "$now" = "$seen" ] && break
        seen=$now
    done
    echo "$seen"
}

# Moves the pointer by DX, DY pixels in steps of at most STEP on each axis, a twentieth of a second
# apart, paced by one xdotool command; then waits half a second for the game to draw it.
_harness_move_by() {
    local x=$1 y=$2 step=$3 moves=() dx dy
    while [ "$x" -ne 0 ] || [ "$y" -ne 0 ]; do
        dx=$((x > step ? step : x < -step ? -step : x))
        dy=$((y > step ? step : y < -step ? -step : y))
        moves+=(mousemove_relative -- "$dx" "$dy" sleep 0.05)
        x=$((x - dx))
        y=$((y - dy))
    done
    xdotool "${moves[@]}" sleep 0.5
}

# Where the cursor stands, "X Y" in pixels of the window: the centre of its red dot (the cursor's
# picture drawn centred on the pointer; the menus' red frames are darker). The play view draws it at
# half size and tinted a tenth darker, its dot too small to keep its colour: there it is the centre
# of its ring, whose four points where the cross's arms meet it are of the tinted white
# (_harness_small_cursor). False when no cursor or more than one shows.
harness_cursor_position() {
    local box w h x y
    # Uncompressed, as the steering looks at the screen many times over.
    harness_screenshot "$HARNESS_ARTIFACTS/cursor.ppm" || return 1
    box=$(convert "$HARNESS_ARTIFACTS/cursor.ppm" -alpha off -fuzz 12% -fill black +opaque 'rgb(242,51,38)' \
        -fill white -opaque 'rgb(242,51,38)' -format '%@' info: 2>/dev/null) || return 1
    IFS='x+' read -r w h x y <<<"$box"
    if [ "${w:-0}" -gt 0 ] && [ "$w" -le 6 ] && [ "${h:-0}" -gt 0 ] && [ "$h" -le 6 ]; then
        echo "$((x + w / 2)) $((y + h / 2))"
        return 0
    fi
    box=$(convert "$HARNESS_ARTIFACTS/cursor.ppm" -alpha off -fuzz 5% -transparent 'rgb(224,225,224)' -alpha extract \
        -negate -define convolve:scale=0.125 -morphology Convolve "$_harness_small_cursor" -threshold 70% \
        -format '%@' info: 2>/dev/null) || return 1
    IFS='x+' read -r w h x y <<<"$box"
    [ "${w:-0}" -gt 0 ] && [ "$w" -le 2 ] && [ "${h:-0}" -gt 0 ] && [ "$h" -le 2 ] || return 1
    echo "$((x + 1)) $((y + 1))"
}
# The half-size cursor's ring on a picture of the pixels of its tinted white: scores 1 for each of
# the eight pixels where the cross meets the ring (two a side, 4 and 5 pixels from the centre),
# less 1 for each white pixel of the dot in the middle and of the four corners outside the ring,
# so that a plain white area (a cloud) scores low; six of the eight points (70%) find it over a
# menu's white letters too.
_harness_small_cursor="15x15+7+7:
    -1,-1, -, -, -, -, -, -, -, -, -, -,-1,-1, -
    -1,-1, -, -, -, -, -, -, -, -, -, -,-1,-1, -
     -, -, -, -, -, -, 1, 1, -, -, -, -, -, -, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -
     -, -, 1, -, -, -,-1,-1, -, -, -, 1, -, -, -
     -, -, 1, -, -, -,-1,-1, -, -, -, 1, -, -, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -
     -, -, -, -, -, -, 1, 1, -, -, -, -, -, -, -
    -1,-1, -, -, -, -, -, -, -, -, -, -,-1,-1, -
    -1,-1, -, -, -, -, -, -, -, -, -, -,-1,-1, -
     -, -, -, -, -, -, -, -, -, -, -, -, -, -, -"

# Whether a menu button (240 by 40 pixels, its corner at fractions FX, FY of the screen) shows:
# its red frame is drawn. The logo scenes and the levels have no pure red there; their close-ups
# can be as bright as a menu, so brightness alone cannot tell them apart.
harness_shows_button() {
    local shot="$HARNESS_ARTIFACTS/button.png"
    eval "$(xdotool getwindowgeometry --shell "$HARNESS_WINDOW" | grep -E '^(WIDTH|HEIGHT)=')"
    harness_grab_region "$(awk -v f="$1" -v s="$WIDTH" 'BEGIN { printf "%d", f * s }')" \
        "$(awk -v f="$2" -v s="$HEIGHT" 'BEGIN { printf "%d", f * s }')" 240 40 "$shot" || return 1
    convert "$shot" -fx 'r > 0.4 && g < 0.2 && b < 0.2 ? 1 : 0' -format '%[fx:mean]' info: |
        awk '{ exit !($1 > 0.05) }'
}

# Whether the menu button at X, Y of size W by H (pixels of the window) shows the cursor over it:
# its frame turns from dark red to the lighter red of a button under the cursor, whatever the
# cursor's size.
harness_button_hovered() {
    local shot="$HARNESS_ARTIFACTS/hover.png" lit dark
    harness_grab_region "$1" "$2" "$3" "$4" "$shot" || return 1
    lit=$(_harness_share_of "$shot" 'rgb(153,51,25)') && dark=$(_harness_share_of "$shot" 'rgb(153,25,25)') &&
        awk -v l="$lit" -v d="$dark" 'BEGIN { exit !(l > 2 * d && l > 0.05) }'
}
_harness_share_of() {
    convert "$1" -alpha off -fuzz 2% -fill white -opaque "$2" -fill black +opaque white -format '%[fx:mean]' info:
}

# Whether the title screen shows: its menu's Quit button.
harness_shows_title() {
    harness_shows_button 0.40 0.75
}

# Waits up to S seconds until the program draws: the window shows one plain colour until the
# intro, built after the window (with the whole title inside it), draws its first frames.
# The program is loading meanwhile: a look a second, on an uncompressed picture.
harness_wait_drawing() {
    local seconds=${1:-150} started=$SECONDS
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        harness_screenshot "$HARNESS_ARTIFACTS/waiting.ppm" &&
            [ "$(convert "$HARNESS_ARTIFACTS/waiting.ppm" -format '%k' info:)" -gt 1 ] && return 0
        sleep 1
    done
    return 1
}

# Leaves the logo intro for the title menu. A bound key ends each of its two phases; keys pressed
# before the intro draws are lost, so it first waits for the drawing and focuses the window (the
# focusing click is itself a bound action), then presses until the title shows. The gamepad programs
# take no keys there: they take a button of the scripted controller (scripts/wine-pad.sh) when the
# test has one, else they wait for the intro's end (26 s of intro time, which slow frames stretch).
harness_skip_intro() {
    harness_wait_drawing 150 || return 1
    # Focus again now that the window is drawn: the Direct3D programs make their window full screen
    # after it first shows, and wine then leaves the keys away from the game's keyboard device.
    harness_focus
    local started=$SECONDS
    while [ $((SECONDS - started)) -lt 60 ]; do
        case "$HARNESS_PROGRAM" in
        *-pad) if [ -n "${KEXO_PAD_CONTROL:-}" ]; then pad_tap 2; else sleep 1; fi ;;
        *) harness_key space ;;
        esac
        harness_shows_title && return 0
    done
    return 1
}

# The title menu's Quit button (240 by 40 pixels, its corner at 0.40, 0.75 of the 1024 by 768
# screen), clicked once the cursor shows over it; false when it does not.
harness_quit_from_title() {
    harness_point_at 0.5172 0.7760
    harness_button_hovered 409 576 240 40 && harness_click
}

harness_type_line() {
    # A letter every 0.3 s, which the console's line takes on a loaded machine.
    xdotool type --delay 300 "$1"
}

# The menus take one typed letter a frame and drop the rest at the frame's end, so on a slow frame
# a letter typed soon after another is lost. Each letter is typed once the one before shows in the
# name box (white letters on its dark blue, its caret an I that blinks every half second of game
# time): the box's white before a letter is its most over a blink, and the letter has been taken
# once the box shows more white than that.
harness_type() {
    local text=$1 i most
    for ((i = 0; i < ${#text}; i++)); do
        most=$(_harness_name_box_most_white) || harness_fail "no screenshot of the name box"
        xdotool type "${text:i:1}"
        harness_wait_for 30 _harness_name_box_whiter "$most" ||
            harness_fail "the name box did not take \"${text:i:1}\" of \"$text\""
    done
}
_harness_name_box_white() {
    local shot="$HARNESS_ARTIFACTS/name-box-typing.png"
    harness_grab_region 358 345 300 40 "$shot" &&
        convert "$shot" -fx 'min(r,min(g,b)) > 0.8 ? 1 : 0' -format '%[fx:mean]' info:
}
# The most white over both phases of the caret: shots until the share changes (10 s at most).
_harness_name_box_most_white() {
    local first share started=$SECONDS
    first=$(_harness_name_box_white) || return 1
    share=$first
    while [ "$share" = "$first" ] && [ $((SECONDS - started)) -lt 10 ]; do
        sleep 0.1
        share=$(_harness_name_box_white) || return 1
    done
    awk -v a="$first" -v b="$share" 'BEGIN { print (a > b ? a : b) }'
}
_harness_name_box_whiter() {
    local share
    share=$(_harness_name_box_white) && awk -v s="$share" -v m="$1" 'BEGIN { exit !(s > m) }'
}

# The fastest deflate level: import's default spends most of a second of CPU on each picture,
# which the walks take many of while the game needs the same cores. An import that has not ended in
# 30 seconds (it can wait on the display for ever once the window has gone) is ended and fails.
harness_screenshot() {
    timeout 30 import -quality 10 -window "$HARNESS_WINDOW" "$1"
}

harness_grab_region() {
    timeout 30 import -quality 10 -window "$HARNESS_WINDOW" -crop "${3}x${4}+${1}+${2}" +repage "$5"
}

harness_image_mean() {
    convert "$1" -colorspace Gray -format '%[fx:mean]' info:
}

harness_wait_exit() {
    local seconds=${1:-30} waited=0
    while kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null && [ "$waited" -lt $((seconds * 10)) ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null; then
        return 1
    fi
    wait "$HARNESS_PROGRAM_PID"
    HARNESS_EXIT=$?
    HARNESS_PROGRAM_PID=
}

harness_user_folder() {
    echo "$WINEPREFIX/drive_c/users/$(id -un)/Documents/Vezirizo"
}

# Prints "<size> <version word in hex>" of the user folder's settings file.
harness_settings_summary() {
    local file
    file="$(harness_user_folder)/settings.stuff"
    [ -f "$file" ] || return 1
    echo "$(stat -c %s "$file") $(od -An -tx4 -N4 --endian=little "$file" | tr -d ' ')"
}
