#!/usr/bin/env bash
# A new player's way through the other game types: from the title the profile of a player who has
# played nothing yet (made before the start: the campaign walk makes one by typing its name) is
# chosen, the missions page leads to the game-type page, Slayer shows its missions and the first Slayer game starts; it
# is played for half a minute (walking, turning and firing) and ended with H, its end screen shows
# the score table and leads on a key to the game-type page; Flag shows its missions, the first Flag
# game starts and, as a Flag game has no end of its own, is left through the pause menu's "Quit
# Mission" for the missions page; the program quits from the title.
#   slayer.sh BUILD_DIR PROGRAM
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
. "$here/../../scripts/wine-harness.sh"
. "$here/../../scripts/wine-screens.sh"
. "$here/game_screen.sh"

harness_scenario e2e-slayer "$1" "$2"
program=$HARNESS_PROGRAM
folder=$(harness_user_folder)
rm -rf "$folder"
# A profile as the game writes it once it is made: the first lesson, Slayer game and Flag game
# open, one soldier in the squad.
mkdir -p "$folder"
printf '1\r\nAda\r\n0\r\n0\r\n0\r\n4 1 0 0 0 0 0 0 0\r\n2 1 0 0 0\r\n1 1 0\r\n1 1\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\n0 0\r\nshitty\r\n' \
    >"$folder/profiles.prof"

harness_start "$HARNESS_GAME_DIR" "$program"
harness_wait_window Vezirizo 60 || harness_fail "no window titled Vezirizo appeared"
harness_skip_intro || harness_fail "the title did not appear after the intro"
screens_expect title-menu

click_widget_until 0.40 0.55 240 40 profiles-page # Campaign
# The profile's box (350 by 128 pixels, its middle at 307, 192) leads to the missions page, whose
# first mission lies under it: a click is made again only while the profiles page stays.
for _ in 1 2 3; do
    harness_click_at 0.30 0.25
    harness_wait_for 10 eval '! screens_shows profiles-page' && break
done
screens_expect missions-page 30

# Starts the first mission of the shown page (its picture is centred on the page's first column
# anchor) and waits for the game's heads-up display (NAME). The page stays until the level has
# loaded; a click is made again only after a long wait.
start_first_mission() {
    local page=$1 hud=$2
    for _ in 1 2 3; do
        harness_click_at 0.30 0.35
        harness_wait_for 90 eval "! screens_shows $page" && break
    done
    screens_expect "$hud" 90
    screens_shows pause-menu && harness_fail "a pause menu shows before Escape"
}

# Half a minute of play, as eight rounds of a player's moves: runs forward and back, turns with the
# mouse and fires. The program must keep running all along. The rounds make the same play however
# long the harness takes between them. The turns go right and left in turn, so that the pointer
# stays over the game's window, which keeps the keyboard.
play_rounds() {
    local round turn=80
    for round in 1 2 3 4 5 6 7 8; do
        harness_key w 2
        xdotool mousemove_relative -- "$turn" 0
        turn=$((-turn))
        xdotool mousedown 1
        sleep 0.5
        xdotool mouseup 1
        harness_key s 1
        kill -0 "$HARNESS_PROGRAM_PID" 2>/dev/null || harness_fail "the program ended during play"
    done
}

# H ends a Slayer game at once: the heads-up display goes, the screen darkens to black over three
# seconds and the score table comes in, with "Press Any Button to continue" under it. H is tapped
# again only while the display stays, as each H starts the darkening afresh: on a loaded machine
# the darkening outlasts the wait after a tap, and taps made again then kept the table from ever
# standing. A typed key is taken
# once the end screen has stood for a few seconds, and leads to the game-type page. Return, as
# Space is also the menus' click: let go on the game-type page, it would choose the game type under
# the pointer.
end_slayer_game() {
    harness_tap_key_until h 40 eval '! screens_shows slayer-hud' ||
        harness_fail "H did not end the Slayer game: its heads-up display stays"
    screens_expect slayer-end 60
    echo "$program: H ended the Slayer game with its score table"
    screens_tap_key_until Return game-types-page 40
    echo "$program: a key led from the end screen to the game-type page"
}

# Escape until the pause menu shows, held past a slow frame of the battle, which a short tap can
# fall between; then "Quit Mission" back to the missions page.
leave_game() {
    local started=$SECONDS
    if [ -f "$(screens_reference pause-menu).png" ]; then
        until screens_shows pause-menu; do
            [ $((SECONDS - started)) -lt 60 ] || screens_expect pause-menu 0
            harness_key Escape 0.6
            harness_wait_for 6 screens_shows pause-menu && break
        done
    else
        harness_key Escape 0.6 # a pause menu still to be recorded
        screens_expect pause-menu 30
    fi
    echo "$program: Escape paused the game with its menu"
    click_widget_until 0.40 0.60 240 40 missions-page 60 # Quit Mission
}

# The missions page's "Game Types", then Slayer, whose missions page is headed with its name.
click_widget_until 0.76 0.15 220 36 game-types-page
click_widget_until 0.40 0.40 240 40 slayer-missions
start_first_mission slayer-missions slayer-hud
echo "$program: the first Slayer game started from the title"
play_rounds
screens_shows pause-menu && harness_fail "a pause menu shows before Escape"
echo "$program: half a minute of Slayer played"
end_slayer_game

# The end screen has led back to the game-type page: Flag.
click_widget_until 0.40 0.50 240 40 flag-missions
start_first_mission flag-missions flag-hud
echo "$program: the first Flag game started from the title"
leave_game
game_quit_from_campaign
echo "$program: a Slayer game ended and a Flag game left, both from the title"
