# Sourced by the wine scripts: the private wine set-up of one build folder.
#   kexo_wine_env BUILD_DIR [play|test] [RUN]
#                             exports WINEPREFIX, HOME, WINEDEBUG, WINEDLLOVERRIDES and sets
#                             KEXO_WINE_RUN_DIR. The tests' sound goes to an ALSA file sink
#                             (KEXO_SOUND_CAPTURE, default <run folder>/sound.wav); the player's to
#                             the machine's output (kexo_sound_output). The player's prefix
#                             (BUILD_DIR/wine/prefix, for scripts/play) and the tests' are apart, so
#                             that no test touches the player's settings, profiles or console
#                             history. A test names its RUN:
#                             it gets a fresh copy of the tests' template prefix
#                             (BUILD_DIR/wine-test/template, made once under a lock) in
#                             BUILD_DIR/wine-test/runs/RUN, with a wine server of its own, so that
#                             tests run side by side without sharing files, server or state.
#   kexo_sound_output         where the player's sound goes: "pulse" when a PulseAudio (or PipeWire)
#                             server listens for this user, else "alsa" when ALSA has a playback
#                             device or the user has an ALSA set-up of their own (~/.asoundrc), else
#                             "none": a sink that keeps nothing.
#   kexo_start_xvfb [own]     starts Xvfb of KEXO_DISPLAY_SIZE (1280x1024x24: a display of another
#                             size than the game's, as most desktops are; a test may ask for a
#                             smaller one) on a free display and exports DISPLAY: when
#                             DISPLAY is unset, or always with "own" (every test has a display, a
#                             keyboard focus and a pointer of its own);
#                             kexo_stop_xvfb stops, by its id, only an Xvfb that this shell started
#                             (child processes inherit the display, not its ownership).
#   kexo_game_desktop PROGRAM [desktop|screen]
#                             desktop (the default): PROGRAM.exe runs inside a wine virtual desktop
#                             of the game's size, a window on any display; screen: on the display
#                             itself, where its full-screen mode fails unless the display can take it.
#   kexo_wine_finish          waits for this prefix's wine processes (the virtual desktop among
#                             them) to end, and ends those still running after a while.

kexo_wine_env() {
    local build_dir user_home=$HOME
    build_dir=$(cd "$1" && pwd)
    local mode=${2:-test} run=${3:-}
    local root="$build_dir/wine-test"
    [ "$mode" = play ] && root="$build_dir/wine"
    export WINEDEBUG=-all
    export WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=win64
    if [ "$mode" = play ] || [ -z "$run" ]; then
        KEXO_WINE_RUN_DIR=$root
        _kexo_make_prefix "$root/prefix" "$root/home" || return 1
    else
        _kexo_make_prefix "$root/template/prefix" "$root/template/home" template || return 1
        KEXO_WINE_RUN_DIR="$root/runs/$run"
        rm -rf "$KEXO_WINE_RUN_DIR"
        mkdir -p "$KEXO_WINE_RUN_DIR"
        mkdir -p "$KEXO_WINE_RUN_DIR/home"
        _kexo_copy_prefix "$root/template" "$KEXO_WINE_RUN_DIR" || return 1
    fi
    export WINEPREFIX="$KEXO_WINE_RUN_DIR/prefix"
    export HOME="$KEXO_WINE_RUN_DIR/home"
    if [ "$mode" = play ]; then
        _kexo_player_sound "$(kexo_sound_output "$user_home")" "$user_home"
        return 0
    fi
    export KEXO_SOUND_CAPTURE="${KEXO_SOUND_CAPTURE:-$KEXO_WINE_RUN_DIR/sound.wav}"
    # ALSA's default device becomes a WAV file sink, so tests can check what the game played.
    cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default {
    type file
    slave.pcm "null"
    file "$KEXO_SOUND_CAPTURE"
    format "wav"
}
ASOUND
}

# Prints where the player's sound goes (see above); USER_HOME ($1) is the player's own home.
kexo_sound_output() {
    local user_home=$1 runtime=${XDG_RUNTIME_DIR:-/run/user/$(id -u)} server=${PULSE_SERVER:-}
    server=${server#unix:}
    if { [ -n "$server" ] && [ -S "$server" ]; } || [ -S "$runtime/pulse/native" ]; then
        echo pulse
    elif compgen -G "${KEXO_ALSA_DEVICES:-/dev/snd}/pcmC*D*p" >/dev/null || [ -f "$user_home/.asoundrc" ]; then
        echo alsa
    else
        echo none
    fi
}

# The ALSA set-up of the player's HOME for OUTPUT ($1): wine takes PulseAudio itself when a server
# listens; ALSA reads the user's own set-up, which lies in their home rather than the prefix's;
# without a device, ALSA's default keeps nothing. A file sink left by an earlier set-up goes.
_kexo_player_sound() {
    local output=$1 user_home=$2
    rm -f "$HOME/.asoundrc" "$KEXO_WINE_RUN_DIR/sound.wav"
    case "$output" in
    alsa)
        [ -f "$user_home/.asoundrc" ] && echo "<$user_home/.asoundrc>" >"$HOME/.asoundrc"
        ;;
    none)
        cat >"$HOME/.asoundrc" <<'ASOUND'
pcm.!default {
    type null
}
ASOUND
        ;;
    esac
    return 0
}

# Copies the prefix of folder $1 (with its HOME) into folder $2 in a moment: wine's own files (some
# 700 MB, which nothing writes to) as hard links, the registry and the user's folders as copies of
# their own, with the user's folders that wine linked to the template's HOME (Documents among them,
# where the game keeps its files) linked to the run's HOME instead.
_kexo_copy_prefix() {
    local from=$1 to=$2 link
    cp -al "$from/prefix" "$to/prefix" || return 1
    rm -f "$to/prefix/wineserver" "$to"/prefix/*.reg
    cp "$from"/prefix/*.reg "$to/prefix/" || return 1
    rm -rf "$to/prefix/drive_c/users"
    cp -a "$from/prefix/drive_c/users" "$to/prefix/drive_c/users" || return 1
    find "$to/prefix/drive_c/users" -maxdepth 2 -type l | while read -r link; do
        [ "$(readlink "$link")" = "$from/home" ] && ln -sfn "$to/home" "$link"
    done
    return 0
}

# Makes the wine prefix $1 (with HOME $2 while it is made) once, under a lock, so that parallel
# runs wait for the first; its wine server has ended when this returns. A prefix counts as made only
# once wineboot has finished (wine writes its registry long before); the tests' template ("template"
# as $3) is made again from nothing when an earlier making did not finish, the player's prefix is
# never removed.
_kexo_make_prefix() {
    local prefix=$1 home=$2 kind=${3:-}
    mkdir -p "$home" "$(dirname "$prefix")"
    [ -f "$prefix.made" ] && return 0
    [ "$kind" != template ] && [ -f "$prefix/system.reg" ] && touch "$prefix.made" && return 0
    (
        flock 9
        if [ ! -f "$prefix.made" ]; then
            echo "wine-env: making the wine prefix $prefix" >&2
            [ "$kind" = template ] && rm -rf "$prefix"
            DISPLAY= HOME="$home" WINEPREFIX="$prefix" wineboot -i >/dev/null 2>&1
            HOME="$home" WINEPREFIX="$prefix" wineserver -w
            [ -f "$prefix/system.reg" ] && touch "$prefix.made"
        fi
    ) 9>"$prefix.lock"
    [ -f "$prefix.made" ] || { echo "wine-env: wineboot did not make $prefix" >&2; return 1; }
}

kexo_start_xvfb() {
    [ "${1:-}" != own ] && [ -n "${DISPLAY:-}" ] && return 0
    local display_file
    display_file=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "${KEXO_DISPLAY_SIZE:-1280x1024x24}" -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
    KEXO_XVFB_PID=$!
    local tries=0
    while [ ! -s "$display_file" ] && [ $tries -lt 300 ]; do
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
    return 0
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
    # Wine's messages go to the caller's error output: a failed start says why there.
    wine regedit /S "Z:${reg//\//\\}" >/dev/null
    local status=$?
    rm -f "$reg"
    return $status
}

kexo_wine_finish() {
    timeout 30 wineserver -w 2>/dev/null || wineserver -k 2>/dev/null
    return 0
}
