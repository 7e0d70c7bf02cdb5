#!/usr/bin/env bash
# Where scripts/play sends the player's sound: to a PulseAudio server that listens, else to ALSA
# (the machine's device or the user's own set-up), else to ALSA's null device; never to a file. Each
# case is a made-up machine: a socket where the server's would be, a folder of device nodes, a home.
#   play_sound.sh
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-env.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# A socket where a server would listen, made by copying one made once.
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$scratch/socket"
make_socket() {
    mkdir -p "$(dirname "$1")"
    cp -a "$scratch/socket" "$1"
}

# Case: name, then what the made-up machine has (space-separated: runtime-socket, server-socket,
# playback, capture, user-asoundrc), then the output expected.
while read -r name has expected; do
    machine="$scratch/$name"
    mkdir -p "$machine/runtime" "$machine/snd" "$machine/user" "$machine/run/home"
    server=
    for thing in ${has//,/ }; do
        case $thing in
        runtime-socket) make_socket "$machine/runtime/pulse/native" ;;
        server-socket) make_socket "$machine/server" && server="unix:$machine/server" ;;
        playback) touch "$machine/snd/pcmC0D0p" ;;
        capture) touch "$machine/snd/pcmC0D0c" ;;
        user-asoundrc) echo 'pcm.!default { type null }' >"$machine/user/.asoundrc" ;;
        esac
    done
    output=$(XDG_RUNTIME_DIR="$machine/runtime" PULSE_SERVER="$server" KEXO_ALSA_DEVICES="$machine/snd" \
        kexo_sound_output "$machine/user")
    [ "$output" = "$expected" ] || fail "$name: sound goes to '$output', not '$expected'"

    # The set-up of the player's HOME, over one left by an earlier file sink.
    echo 'pcm.!default { type file slave.pcm "null" file "sound.wav" }' >"$machine/run/home/.asoundrc"
    head -c 4096 /dev/zero >"$machine/run/sound.wav"
    (HOME="$machine/run/home" KEXO_WINE_RUN_DIR="$machine/run" _kexo_player_sound "$expected" "$machine/user")
    [ -e "$machine/run/sound.wav" ] && fail "$name: the sound file of an earlier set-up is kept"
    rc="$machine/run/home/.asoundrc"
    case $expected in
    pulse) [ -e "$rc" ] && fail "$name: an ALSA set-up stands beside PulseAudio" ;;
    alsa)
        if [ -f "$machine/user/.asoundrc" ]; then
            grep -qxF "<$machine/user/.asoundrc>" "$rc" 2>/dev/null || fail "$name: the user's ALSA set-up is not read"
        else
            [ -e "$rc" ] && fail "$name: ALSA's own default is replaced"
        fi
        ;;
    none)
        # A second of sound played into the default device leaves no file anywhere.
        (cd "$machine/run" && HOME="$machine/run/home" aplay -q -D default -f cd -d 1 /dev/zero 2>/dev/null) ||
            fail "$name: ALSA's default device does not take the sound"
        [ -z "$(find "$machine/run" -type f ! -name .asoundrc)" ] && ! grep -q file "$rc" ||
            fail "$name: the sound is kept in a file"
        ;;
    esac
done <<'CASES'
pulse-runtime runtime-socket,playback pulse
pulse-server server-socket pulse
alsa-device playback,capture alsa
alsa-user-setup capture,user-asoundrc alsa
no-device capture none
nothing - none
CASES

[ "$failures" -eq 0 ] || exit 1
echo "play_sound: each machine's sound goes where it is heard, or nowhere"
