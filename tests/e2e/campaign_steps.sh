# The campaign's steps of a walk, sourced after scripts/wine-harness.sh, scripts/wine-screens.sh and
# game_screen.sh. From the title menu of a program that has made no profile yet: the campaign's
# profiles page makes a profile from a typed name, its first tutorial starts and shows its first
# dialogue line, the game is paused and quit back to the campaign, and the program quits from the
# title.
campaign_first_lesson_and_quit() {
    local folder
    folder=$(harness_user_folder)
    click_widget_until 0.40 0.55 240 40 profiles-page # Campaign
    click_widget_until 0.15 0.85 200 36 name-box      # New Profile
    harness_type "Ada"
    click_widget_until 0.35 0.55 140 36 missions-page # Done
    # The first mission's picture is centred on the missions page's first column anchor. The page
    # stays until the lesson has loaded, and a second click in the lesson would end its first line,
    # so a click is made again only after a long wait.
    for _ in 1 2 3; do
        harness_click_at 0.30 0.35
        harness_wait_for 60 eval '! screens_shows missions-page' && break
    done
    game_wait_dialogue_line
    [ -f "$folder/profiles.prof" ] || harness_fail "no profiles file in $folder"
    grep -q "Ada" "$folder/profiles.prof" || harness_fail "the typed name is not in the profiles file"
    game_pause_and_quit_to_campaign
    game_quit_from_campaign
}

# After the program ended: the new profile is still in the user folder.
campaign_profile_kept() {
    local folder
    folder=$(harness_user_folder)
    grep -q "Ada" "$folder/profiles.prof" || harness_fail "the profile is gone from the profiles file"
    echo "$HARNESS_PROGRAM: profile made, tutorial started, paused and left, profile kept"
}
