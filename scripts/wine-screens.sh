# Sourced by end-to-end tests after wine-harness.sh: checks that a screen shows what it should by
# comparing regions of a screenshot with reference pictures taken from real runs.
#   screens_renderer [PROGRAM]      "gl" or "d3d": the renderer of PROGRAM (HARNESS_PROGRAM); the two
#                                   draw the same screen a little differently, so each has its own
#                                   references
#   screens_reference NAME          the reference picture of NAME for the current program's renderer:
#                                   tests/e2e/references/RENDERER/NAME.png, beside it NAME.region
#                                   holding "X Y W H FUZZ ALLOWED": the region's corner and size in
#                                   pixels of the 1024 by 768 screen, the per-channel tolerance in
#                                   percent and the share of the region in percent that may differ;
#                                   the picture's transparent pixels are not compared
#   screens_region_differs SEEN REF FUZZ
#                                   prints how many pixels of SEEN (a region) differ from REF (a
#                                   picture of the region's size) by more than FUZZ percent in a
#                                   channel, counting only REF's opaque pixels
#   screens_matches NAME [report]   whether the region last grabbed for NAME
#                                   (HARNESS_ARTIFACTS/NAME-seen.png) shows reference NAME; with
#                                   "report", a mismatch says by how much and keeps a difference
#                                   picture beside the region
#   screens_shows NAME              whether the window shows reference NAME now: only the
#                                   reference's region is grabbed and compared
#   screens_expect NAME [S]         waits up to S seconds (20) until the window shows reference NAME;
#                                   fails the test, naming the screen, when it never does or the
#                                   program ends
#   screens_click_button_until X Y W H NAME [S]
#                                   brings the cursor to the middle of the menu button at X, Y of
#                                   size W by H (pixels) and clicks once the button shows the
#                                   cursor over it, until the window shows NAME (up to S seconds,
#                                   40), waiting several seconds after each click, so that a click
#                                   a slow frame missed is made again and a seen one is never
#                                   doubled on the screen that follows; fails the test as
#                                   screens_expect does
#   screens_tap_key_until KEY NAME [S]
#                                   taps KEY until the window shows NAME (harness_tap_key_until, up
#                                   to S seconds, 30); fails the test as screens_expect does
#   screens_record SHOT NAME X Y W H [FUZZ] [ALLOWED]
#                                   makes reference NAME for the current renderer from SHOT's region
#                                   (fuzz 12, allowed 2 unless given)
# With SCREENS_RECORD=1 in the environment, a missing reference is recorded where the walk expects
# it (once the screen has had a few seconds to come in): the region of NAME.region (the renderer's
# own, else the other renderer's), with what moves in it masked out. To record a screen again,
# remove its picture. Look at every recorded picture before keeping it.
# The screenshots are the program's window, which the game's virtual desktop keeps at 1024 by 768.

_screens_here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
SCREENS_REFERENCES=${SCREENS_REFERENCES:-$_screens_here/../tests/e2e/references}

screens_renderer() {
    case "${1:-$HARNESS_PROGRAM}" in
    kexo-gl*) echo gl ;;
    kexo-d3d*) echo d3d ;;
    *) return 1 ;;
    esac
}

screens_reference() {
    local renderer
    renderer=$(screens_renderer) || return 1
    echo "$SCREENS_REFERENCES/$renderer/$1"
}

# The region of SHOT, without alpha.
_screens_crop() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -alpha off png24:"$6"
}

# White where SEEN (a region) differs from REFERENCE by more than FUZZ percent in a channel, within
# the reference's mask (its opaque pixels); the rest of the arguments end convert's command (the
# file written, or what is printed of the difference).
_screens_difference() {
    local seen=$1 reference=$2 fuzz=$3
    shift 3
    convert "$seen" \( "$reference" -alpha off \) -compose difference -composite -separate \
        -evaluate-sequence max -threshold "${fuzz}%" \( "$reference" -alpha extract \) \
        -compose multiply -composite "$@"
}

screens_region_differs() {
    _screens_difference "$1" "$2" "$3" -format '%[fx:round(mean * w * h)]\n' info:
}

# The region of reference NAME, read into the variables x y w h fuzz allowed of the caller.
_screens_region_of() {
    local reference
    reference=$(screens_reference "$1") || return 1
    if [ ! -f "$reference.png" ] || [ ! -f "$reference.region" ]; then
        echo "$1: no reference $reference.png with its region" >&2
        return 1
    fi
    read -r x y w h fuzz allowed <"$reference.region"
}

screens_matches() {
    local name=$1 seen="$HARNESS_ARTIFACTS/$1-seen.png" reference x y w h fuzz allowed differing
    _screens_region_of "$name" || return 1
    reference=$(screens_reference "$name").png
    differing=$(screens_region_differs "$seen" "$reference" "$fuzz")
    [ -n "$differing" ] || return 1
    if awk -v d="$differing" -v a="$allowed" -v n=$((w * h)) 'BEGIN { exit !(d <= a * n / 100) }'; then
        return 0
    fi
    if [ "${2:-}" = report ]; then
        _screens_difference "$seen" "$reference" "$fuzz" png8:"$HARNESS_ARTIFACTS/$name-difference.png"
        echo "$name: $differing of $((w * h)) pixels differ by more than $fuzz%, $allowed% may" >&2
    fi
    return 1
}

screens_shows() {
    local x y w h fuzz allowed
    _screens_region_of "$1" &&
        harness_grab_region "$x" "$y" "$w" "$h" "$HARNESS_ARTIFACTS/$1-seen.png" && screens_matches "$1"
}

# Whether NAME is to be recorded: SCREENS_RECORD is set and the reference is missing.
_screens_recording() {
    [ -n "${SCREENS_RECORD:-}" ] && [ ! -f "$(screens_reference "$1").png" ]
}

# The region a recording takes: the renderer's own, else the other renderer's.
_screens_record_region() {
    local reference other
    reference=$(screens_reference "$1") || return 1
    [ -f "$reference.region" ] && { cat "$reference.region"; return 0; }
    for other in gl d3d; do
        [ -f "$SCREENS_REFERENCES/$other/$1.region" ] && { cat "$SCREENS_REFERENCES/$other/$1.region"; return 0; }
    done
    return 1
}

# Records NAME from screenshots taken over a few seconds: the pixels that stay the same in all of
# them (the screen's own drawing) are kept, those that change (the 3D scene moving behind a
# half-transparent menu) are masked out as the reference's transparent pixels. Tries again while
# less than a third of the region stands still or the region is plain (the screen still coming in).
_screens_record_when_still() {
    local name=$1 seconds=$2 started=$SECONDS x y w h fuzz allowed first shot mask kept reference
    read -r x y w h fuzz allowed < <(_screens_record_region "$name") || harness_fail "no region for $name"
    first="$HARNESS_ARTIFACTS/$name-first.png"
    shot="$HARNESS_ARTIFACTS/$name-shot.png"
    mask="$HARNESS_ARTIFACTS/$name-mask.png"
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        sleep 2
        harness_screenshot "$shot" || harness_fail "no screenshot"
        _screens_crop "$shot" "$x" "$y" "$w" "$h" "$first" || harness_fail "no region"
        convert -size "${w}x${h}" xc:black png8:"$mask"
        for _ in 1 2 3 4 5 6 7 8 9 10; do
            sleep 0.5
            harness_screenshot "$shot" || harness_fail "no screenshot"
            _screens_crop "$shot" "$x" "$y" "$w" "$h" "$shot" &&
                _screens_difference "$shot" "$first" "$fuzz" png8:"$shot" &&
                convert "$mask" "$shot" -compose lighten -composite png8:"$mask" || harness_fail "no mask"
        done
        kept=$(convert "$mask" -format '%[fx:1 - mean]' info:)
        # A plain region is a screen not yet drawn (a load in between), never a reference.
        if awk -v k="$kept" 'BEGIN { exit !(k >= 0.3) }' && [ "$(convert "$first" -format '%k' info:)" -ge 16 ]; then
            reference=$(screens_reference "$name") || return 1
            convert "$first" \( "$mask" -negate \) -alpha off -compose copy_opacity -composite png32:"$reference.png" ||
                harness_fail "could not record $name"
            echo "recorded $reference.png ($kept of the region kept)" >&2
            return 0
        fi
    done
    harness_fail "the region of $name never stood still to be recorded"
}

screens_expect() {
    local name=$1 seconds=${2:-20} started=$SECONDS
    _screens_recording "$name" && {
        _screens_record_when_still "$name" "$seconds"
        return
    }
    while true; do
        screens_shows "$name" && return 0
        kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || harness_fail "the program ended while waiting for the screen $name"
        [ $((SECONDS - started)) -lt "$seconds" ] || break
        sleep 0.5
    done
    harness_screenshot "$HARNESS_ARTIFACTS/$name.png"
    screens_matches "$name" report
    harness_fail "the screen $name did not show in $seconds s (see $HARNESS_ARTIFACTS/$name-difference.png)"
}

screens_click_button_until() {
    local x=$1 y=$2 w=$3 h=$4 name=$5 seconds=${6:-40} started=$SECONDS fx fy
    fx=$(awk -v x="$x" -v w="$w" 'BEGIN { print (x + w / 2) / 1024 }')
    fy=$(awk -v y="$y" -v h="$h" 'BEGIN { print (y + h / 2) / 768 }')
    _screens_recording "$name" && {
        harness_click_at "$fx" "$fy"
        screens_expect "$name" "$seconds"
        return
    }
    while [ $((SECONDS - started)) -lt "$seconds" ]; do
        harness_point_at "$fx" "$fy"
        if harness_button_hovered "$x" "$y" "$w" "$h"; then
            harness_click
            harness_wait_for 6 screens_shows "$name" && return 0
        else
            screens_shows "$name" && return 0
        fi
    done
    screens_expect "$name" 0
}

screens_tap_key_until() {
    local key=$1 name=$2 seconds=${3:-30}
    _screens_recording "$name" && {
        harness_key "$key"
        screens_expect "$name" "$seconds"
        return
    }
    harness_tap_key_until "$key" "$seconds" screens_shows "$name" || screens_expect "$name" 0
}

screens_record() {
    local shot=$1 name=$2 x=$3 y=$4 w=$5 h=$6 fuzz=${7:-12} allowed=${8:-2} reference
    reference=$(screens_reference "$name") || return 1
    mkdir -p "$(dirname "$reference")"
    _screens_crop "$shot" "$x" "$y" "$w" "$h" "$reference.png" || return 1
    echo "$x $y $w $h $fuzz $allowed" >"$reference.region"
}
