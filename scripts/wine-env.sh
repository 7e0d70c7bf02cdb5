# Sourced by the wine scripts: the private wine set-up of one build folder.
#   kexo_wine_env BUILD_DIR [play|test]
#                             exports WINEPREFIX, HOME, WINEDEBUG, WINEDLLOVERRIDES and the ALSA
#                             file sink (KEXO_SOUND_CAPTURE, default <wine folder>/sound.wav), and
#                             makes the prefix once (under a lock, so parallel tests wait for it).
#                             The player's prefix (BUILD_DIR/wine, for scripts/play) and the tests'
#                             (BUILD_DIR/wine-test, the default) are apart, so that no test touches
#                             the player's settings, profiles or console history.
#   kexo_start_xvfb           when DISPLAY is unset, starts Xvfb 1280x1024x24 (a display of another
#                             size than the game's, as most desktops are) on a free display and
#                             exports DISPLAY; kexo_stop_xvfb stops, by its id, only an Xvfb that
#                             this shell started (child processes inherit the display, not its
#                             ownership).
#   kexo_game_desktop PROGRAM [desktop|screen]
#                             desktop (the default): PROGRAM.exe runs inside a wine virtual desktop
#                             of the game's size, a window on any display; screen: on the display
#                             itself, where its full-screen mode fails unless the display can take it.
#   kexo_wine_finish          waits for this prefix's wine processes (the virtual desktop among
#                             them) to end, and ends those still running after a while.

kexo_wine_env() {
    local build_dir
    build_dir=$(cd "$1" && pwd)
    local root="$build_dir/wine-test"
    [ "${2:-test}" = play ] && root="$build_dir/wine"
    mkdir -p "$root/home"
    export WINEPREFIX="$root/prefix"
    export HOME="$root/home"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    export KEXO_SOUND_CAPTURE="${KEXO_SOUND_CAPTURE:-$root/sound.wav}"
    # ALSA's default device becomes a WAV file sink, so tests can check what the game played.
    cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default {
    type file
    slave.pcm "null"
    file "$KEXO_SOUND_CAPTURE"
    format "wav"
}
ASOUND
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        (
            flock 9
            if [ ! -f "$WINEPREFIX/system.reg" ]; then
                echo "wine-env: making the wine prefix $WINEPREFIX" >&2
                DISPLAY= wineboot -i >/dev/null 2>&1
                wineserver -w
            fi
        ) 9>"$root/prefix.lock"
    fi
}

kexo_start_xvfb() {
    [ -n "${DISPLAY:-}" ] && return 0
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    KEXO_XVFB_PID=$!
    local tries=0
    while [ ! -s "$display_file" ] && [ $tries -lt 100 ]; do
        sleep 0.1
        tries=$((tries + 1))
    done
    if [ ! -s "$display_file" ]; then
        echo "wine-env: Xvfb did not start" >&2
        kill "$KEXO_XVFB_PID" 2>/dev/null
        rm -f "$display_file"
        return 1
    fi
    export DISPLAY=":$(cat "$display_file")"
    rm -f "$display_file"
}

# Always succeeds, so that it can end an exit trap under set -e without changing the exit code.
kexo_stop_xvfb() {
    if [ -n "${KEXO_XVFB_PID:-}" ]; then
        kill "$KEXO_XVFB_PID" 2>/dev/null || true
        wait "$KEXO_XVFB_PID" 2>/dev/null || true
        unset KEXO_XVFB_PID
    fi
    return 0
}

# The game asks for a 1024x768 full-screen mode. Wine reads the desktop of each program from the
# prefix's registry; a program started plainly keeps its exit code, which a program started by
# `wine explorer /desktop=...` does not hand on.
kexo_game_desktop() {
    local reg
    reg=$(mktemp --suffix=.reg)
    {
        echo 'REGEDIT4'
        echo
        if [ "${2:-desktop}" = desktop ]; then
            echo '[HKEY_CURRENT_USER\Software\Wine\Explorer\Desktops]'
            echo '"Vezirizo"="1024x768"'
            echo
            echo "[HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$1.exe\\Explorer]"
            echo '"Desktop"="Vezirizo"'
        else
            echo "[-HKEY_CURRENT_USER\\Software\\Wine\\AppDefaults\\$1.exe\\Explorer]"
        fi
    } >"$reg"
    wine regedit /S "Z:${reg//\//\\}" >/dev/null 2>&1
    local status=$?
    rm -f "$reg"
    return $status
}

kexo_wine_finish() {
    timeout 30 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null
    return 0
}
