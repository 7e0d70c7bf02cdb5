# Sourced by end-to-end tests after wine-harness.sh: checks that a screen shows what it should by
# comparing regions of a screenshot with reference pictures taken from real runs.
#   screens_renderer [PROGRAM]      "gl" or "d3d": the renderer of PROGRAM (HARNESS_PROGRAM); the two
#                                   draw the same screen a little differently, so each has its own
#                                   references
#   screens_reference NAME          the reference picture of NAME for the current program's renderer:
#                                   tests/e2e/references/RENDERER/NAME.png, beside it NAME.region
#                                   holding "X Y W H FUZZ ALLOWED": the region's corner and size in
#                                   pixels of the 1024 by 768 screen, the per-channel tolerance in
#                                   percent and the share of the region in percent that may differ
#   screens_region_differs SHOT REF X Y W H FUZZ
#                                   prints how many pixels of SHOT's region differ from REF (a
#                                   picture of the region's size) by more than FUZZ percent
#   screens_matches SHOT NAME       whether SHOT shows reference NAME; on a mismatch it keeps the
#                                   region and a difference picture in HARNESS_ARTIFACTS
#   screens_expect NAME [S]         waits up to S seconds (10) until the window shows reference NAME;
#                                   fails the test when it never does
#   screens_record SHOT NAME X Y W H [FUZZ] [ALLOWED]
#                                   makes reference NAME for the current renderer from SHOT's region
#                                   (fuzz 12, allowed 2 unless given)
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

screens_region_differs() {
    local shot=$1 reference=$2 x=$3 y=$4 w=$5 h=$6 fuzz=$7
    # compare writes its count to stderr and exits 1 when pictures differ at all.
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage png24:- |
        compare -metric AE -fuzz "${fuzz}%" - "$reference" null: 2>&1 >/dev/null | awk '{ printf "%d\n", $1 }'
}

screens_matches() {
    local shot=$1 name=$2 reference x y w h fuzz allowed differing
    reference=$(screens_reference "$name") || return 1
    [ -f "$reference.png" ] && [ -f "$reference.region" ] || return 1
    read -r x y w h fuzz allowed <"$reference.region"
    differing=$(screens_region_differs "$shot" "$reference.png" "$x" "$y" "$w" "$h" "$fuzz")
    [ -n "$differing" ] || return 1
    if awk -v d="$differing" -v a="$allowed" -v n=$((w * h)) 'BEGIN { exit !(d <= a * n / 100) }'; then
        return 0
    fi
    if [ -n "${HARNESS_ARTIFACTS:-}" ]; then
        convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$HARNESS_ARTIFACTS/$name-seen.png"
        compare -fuzz "${fuzz}%" "$HARNESS_ARTIFACTS/$name-seen.png" "$reference.png" \
            "$HARNESS_ARTIFACTS/$name-difference.png" 2>/dev/null
        echo "$name: $differing of $((w * h)) pixels differ" >&2
    fi
    return 1
}

screens_expect() {
    local name=$1 seconds=${2:-10} started=$SECONDS shot="$HARNESS_ARTIFACTS/$1.png"
    while true; do
        harness_screenshot "$shot" && screens_matches "$shot" "$name" 2>/dev/null && return 0
        [ $((SECONDS - started)) -lt "$seconds" ] || break
        sleep 0.5
    done
    screens_matches "$shot" "$name"
    harness_fail "the screen does not show $name (see $HARNESS_ARTIFACTS/$name-difference.png)"
}

screens_record() {
    local shot=$1 name=$2 x=$3 y=$4 w=$5 h=$6 fuzz=${7:-12} allowed=${8:-2} reference
    reference=$(screens_reference "$name") || return 1
    mkdir -p "$(dirname "$reference")"
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage png24:"$reference.png" || return 1
    echo "$x $y $w $h $fuzz $allowed" >"$reference.region"
}
