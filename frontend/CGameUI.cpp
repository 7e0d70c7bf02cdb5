/*
 * Runs the display over a battle as a small state machine: play, pause, game over and end of game.
 * Update and Draw both branch on mode, which SetMode and CloseMenu change. Pause and game over
 * each own a modeMenu; a button only records menuChoice and starts closing the menu, and the
 * choice is carried out on a later update, once HasClosed reports true. Pausing also switches off
 * the player's input and the world's simulation, and resuming puts both back. Restarting or
 * leaving the battle goes through the host, and text and pictures are placed by widgets of hudMenu
 * found by id.
 */
#include "frontend/CGameUI.h"

#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/ScreenSize.h"
#include "app/TextInput.h"
#include "core/MathConstants.h"
#include "core/SettingsValues.h"
#include "frontend/GameUiHost.h"
#include "frontend/SlayerClock.h"
#include "frontend/SquadMarkerBatches.h"
#include "frontend/menu/CMenu.h"
#include "frontend/menu/COptionsMenu.h"
#include "render/Draw.h"
#include "render/PrintText.h"
#include "render/UiGlobals.h"
#include "render/VertexBuffer.h"
#include "units/PlayerController.h"
#include "units/Soldier.h"
#include "world/World.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int KeyEscape = 0x01;
// With a game controller alone this button pauses and resumes as Escape does; no action uses it.
constexpr int PadPauseButton = 8;
// Stored in menuChoice when the pause key closes the menu. It equals none of the ids UpdatePause
// tests, so the game simply resumes.
constexpr float MenuChoiceResume = 999999.0f;
// These two must equal CampaignPage::GameTypes and CampaignPage::Missions, since the host passes
// them on as campaign pages.
constexpr int CampaignGameTypesPage = 3;
constexpr int CampaignMissionsPage = 4;
constexpr const char* TitleFace = "Zuvozovaruv";
constexpr const char* TableFace = "VavadUvavu";

// The order fixes which index of piecePictures each body part gets; the constructor builds each
// file name from these.
const char* const PieceNames[CGameUI::PieceCount] = {
    "head_piece",      "chest_piece",     "hip_piece",       "rupperarm_piece", "rlowerarm_piece", "lupperarm_piece",
    "llowerarm_piece", "rupperleg_piece", "rlowerleg_piece", "lupperleg_piece", "llowerleg_piece"};

// Made by the first display that finds a slot empty, freed by each one's end.
std::array<VertexBuffer, SquadMarkerBatches::BatchCount> markerBuffers;

// A dark grey at 100 / 255 opacity, about 39 percent. It has to be drawn before the menu, or it
// would darken the menu too.
void DimScreen() {
    const PackedColor dim = PackColor(30 / 255.0f, 30 / 255.0f, 30 / 255.0f, 100 / 255.0f);
    Draw::GradientRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()), dim, dim, dim, dim);
}

// Half the measured size is taken off the screen's middle: a text 400 by 72 on a 1920 by 1080
// screen starts at (760, 504).
void DrawCentredTitle(const char* text) {
    const float w = MeasureTextWidth(text, 72, TitleFace);
    const float h = MeasureTextHeight(text, 72, TitleFace);
    PrintText(text, ScreenWidth() / 2.0f - w / 2.0f, ScreenHeight() / 2.0f - h / 2.0f, 0xFFFFFFFFu, 72, TitleFace);
}

// One press opens the pause, closes it or leaves an options page. Callers return after acting on
// it where a second look in the same frame would count the press twice.
bool PausePressed() {
    const InputMap& input = InputMap::Get();
    return Keyboard::Pressed(KeyEscape) || (input.IsGamepad() && input.ButtonPressed(PadPauseButton));
}

// The end screen asks for any button: a typed character, or in the gamepad programs, where nothing
// is typed, a controller button of the action set.
bool ContinuePressed() {
    const InputMap& input = InputMap::Get();
    return TextInput::HasChars() || (input.IsGamepad() && input.AnyPressed());
}

// The ammunition icon of a game's start, before any weapon has been held.
constexpr const char* StartAmmoPicture = "data\\ui\\riflegun_ammo.png";

}  // namespace

// CGame builds its display before its world, so gameWorld points at an object not yet constructed.
// The constructor may store the pointer but must not follow it.
CGameUI::CGameUI(World* gameWorld, GameUiHost* gameHost)
    : world(gameWorld),
      host(gameHost),
      messages(HudMessages::TextsPathFor(InputMap::Get().IsGamepad())),
      hudMenu(std::make_unique<CMenu>()) {
    hudMenu->Load("data\\menu\\CGameUI_Regular.txt");
    shieldPicture.LoadInterface("data\\ui\\shield_pic.png");
    grenadePicture.LoadInterface("data\\ui\\grenade_pic.png");
    ammoPicture.LoadInterface(StartAmmoPicture);
    dialogBoxPicture.LoadInterface("data\\ui\\dialog_box.png");
    avatarPicture.Load("data\\ui\\avatar.png", TextureKind::AsStored, true, true);
    blipPicture.LoadInterface("data\\particles\\ball.png");
    crossPicture.LoadInterface("data\\ui\\x_cross.png");
    smallCirclePicture.LoadInterface("data\\ui\\circle_small.png");
    bigCirclePicture.LoadInterface("data\\ui\\circle_big.png");
    const char* allies[] = {"data\\ui\\ally_ft.png", "data\\ui\\ally_gl.png", "data\\ui\\ally_rl.png",
                            "data\\ui\\ally_mg.png"};
    // The loop is bounded by allyPictures, so the list above needs at least as many names as that
    // array has slots.
    for (std::size_t i = 0; i < allyPictures.size(); ++i) {
        allyPictures[i].LoadInterface(allies[i]);
    }
    for (int i = 0; i < PieceCount; ++i) {
        piecePictures[i].LoadInterface(std::string("data\\ui\\") + PieceNames[i] + ".png");
    }
    const VertexFormat format = {{VertexElementType::Float3, VertexUsage::Position},
                                 {VertexElementType::Float2, VertexUsage::TexCoord},
                                 {VertexElementType::Color, VertexUsage::Color}};
    for (VertexBuffer& buffer : markerBuffers) {
        if (!buffer.GetRecord()) {
            buffer.Create(SquadMarkerBatches::BufferVertices, format, format.Stride(), true, true);
        }
    }
}

CGameUI::~CGameUI() {
    // A menu still open means the hold taken by OpenModeMenu has not been given back; otherwise
    // CloseMenu has already released it.
    if (modeMenu) InputMap::Get().ReleaseStickCursor();
    // The play view tints and shrinks the cursor; the menus after the game show it as they did before.
    Mouse::SetCursorColor(0xFFFFFFFF);
    Mouse::SetCursorScale(1.0f);
    for (VertexBuffer& buffer : markerBuffers) {
        buffer.Unload();
    }
}

// The index is not checked: it must lie from 0 to BatchCount - 1.
VertexBuffer& CGameUI::MarkerBuffer(int batch) { return markerBuffers[batch]; }

// Null while the player controls nobody, so callers test the result.
Soldier* CGameUI::Controlled() const { return PlayerController::Instance().soldier; }

// Null when the layout has no such widget; the drawing code then leaves out what would hang on it.
const CMenuWidget* CGameUI::Anchor(int id) const { return hudMenu->Find(id); }

void CGameUI::Update(float dt) {
    switch (mode) {
    case HudPlay: UpdatePlay(dt); break;
    case HudPause: UpdatePause(dt); break;
    case HudGameOver: UpdateGameOver(dt); break;
    case HudEndOfGame:
        // The battle's display keeps running under the final table, so fade, table timer and pause
        // key go on working through UpdatePlay.
        UpdateMissionComplete(dt);
        UpdatePlay(dt);
        break;
    default: break;
    }
}

void CGameUI::Draw() {
    switch (mode) {
    case HudPlay: DrawPlay(); break;
    case HudPause: DrawPause(); break;
    case HudGameOver: DrawGameOver(); break;
    case HudEndOfGame:
        // The fade comes first so that it covers the scene but not the table.
        DrawFade();
        DrawScoreTable();
        break;
    default: break;
    }
}

void CGameUI::OpenModeMenu(const char* path) {
    modeMenu = std::make_unique<CMenu>();
    modeMenu->Load(path);
    modeMenu->Open();
    // With a game controller alone the pause and game-over menus are worked as the title's are.
    InputMap::Get().HoldStickCursor();
}

void CGameUI::SetMode(int newMode) {
    // An open menu wins: a mode asked for during pause or game over is dropped, not queued.
    // CloseMenu must clear modeMenu before another mode can start.
    if (modeMenu) {
        return;
    }
    switch (newMode) {
    case HudPause:
        OpenModeMenu("data\\menu\\CGameUI_Pause.txt");
        // Saved before mode is overwritten. A pause over the end screen thus returns to the end
        // screen, not to play.
        resumeMode = mode;
        mode = HudPause;
        modeMenu->SetHidden(5, true);
        modeMenu->SetHidden(4, true);
        break;
    case HudGameOver:
        OpenModeMenu("data\\menu\\CGameUI_Gameover.txt");
        // Game over goes back to play whatever the mode was before.
        resumeMode = HudPlay;
        mode = HudGameOver;
        break;
    case HudEndOfGame:
        fade.Start(PackColor(0.0f, 0.0f, 0.0f, 1.0f), 3.0f, true, false);
        // Tells the table whether the end screen was already up, so it must read mode before the
        // next line sets it.
        scoreTable.ShowForEndOfGame(mode == HudEndOfGame);
        mode = HudEndOfGame;
        // Seconds before UpdateMissionComplete listens for a button, so that keys still being
        // pressed from the fight do not skip the table. Entering this mode again starts the wait
        // anew.
        endCountdown = 5.0f;
        PlayerController::Instance().SetInputEnabled(false);
        break;
    default: break;
    }
}

// Destroys the menu, so callers must not touch modeMenu afterwards. In the other modes it does
// nothing.
void CGameUI::CloseMenu() {
    if (modeMenu && (mode == HudPause || mode == HudGameOver)) {
        modeMenu.reset();
        InputMap::Get().ReleaseStickCursor();
        mode = resumeMode;
        resumeMode = HudPlay;
    }
}

// Returns true only on the call that opens the pause, which lets CGame::Update skip the display's
// update for that frame.
bool CGameUI::HearPauseKey() {
    if ((mode != HudPlay && mode != HudEndOfGame) || !PausePressed()) {
        return false;
    }
    PlayerController& controller = PlayerController::Instance();
    // Must be read before the input is switched off. If a briefing or the end screen had already
    // taken the controls, this is false and resuming leaves them off.
    resumeInput = controller.inputEnabled != 0;
    controller.SetInputEnabled(false);
    world->SetSimulationRunning(false);
    SetMode(HudPause);
    return true;
}

void CGameUI::StartFade(PackedColor colour, float seconds, bool running, bool fadeOut) {
    fade.Start(colour, seconds, running, fadeOut);
}

void CGameUI::UpdateTimers(float dt) {
    fade.Update(dt);
    scoreTable.Update(dt);
}

void CGameUI::ToggleScoreTable(float seconds) {
    // Outside play the request is ignored, so the player cannot toggle away the final table.
    if (mode == HudPlay) {
        scoreTable.Toggle(seconds);
    }
}

bool CGameUI::PlayerSideComesBack() const { return host && host->PlayerSideComesBack(); }

void CGameUI::ReplaceWithCampaign(int page) {
    if (host) {
        host->LeaveToCampaign(page);
    }
}

void CGameUI::UpdatePlay(float dt) {
    if (HearPauseKey()) {
        return;
    }
    PlayerController& controller = PlayerController::Instance();
    UpdateMessages(dt);
    // Moves by 3 per second, so a full fade takes a third of a second; a frame of 0.1 seconds
    // changes it by 0.3. The clamp stops it at both ends.
    dialogueFade = std::clamp(dialogueFade + (world->dialogue.active ? 3.0f : -3.0f) * dt, 0.0f, 1.0f);
    arrowAngle += 3.0f * dt;
    // One subtraction is enough while a frame adds less than a full turn, which at 3 radians per
    // second means frames under about 2 seconds.
    if (arrowAngle > TwoPi) {
        arrowAngle -= TwoPi;
    }
    UpdateRadar(dt);
    UpdateParts(dt);
    UpdateTimers(dt);
    if (const Soldier* s = Controlled()) {
        const Soldier* target = controller.targetSoldier;
        // Light grey without a target, green for the soldier's own team and red for another. With
        // no controlled soldier the cursor keeps its last look.
        Mouse::SetCursorColor(!target                   ? PackColor(0.9f, 0.9f, 0.9f, 1.0f)
                              : target->team == s->team ? PackColor(0.0f, 0.9f, 0.0f, 1.0f)
                                                        : PackColor(0.9f, 0.0f, 0.0f, 1.0f));
        Mouse::SetCursorScale(controller.viewMode != PlayerController::ThirdPerson ? 1.0f : 0.5f);
    }
    hudMenu->Update(dt);
}

// While the options are open they take all input and the pause menu waits beneath them. Otherwise
// a closed menu has its choice carried out, and an open one listens for the pause key and its
// buttons.
void CGameUI::UpdatePause(float dt) {
    if (optionsOpen) {
        // Each page can be left with the pause key as with its Back button.
        if (PausePressed()) {
            optionsMenu->Back();
        }
        optionsMenu->Update(dt);
        if (optionsMenu->IsFinished()) {
            optionsOpen = false;
            optionsMenu.reset();
            // The pause menu had closed to make way for the options, so it is opened again.
            modeMenu->Open();
            // The difficulty may have changed in the options; the bots of the running battle take
            // it over at once.
            world->ai.SetSkill(BotSkill::ForDifficulty(Settings::Values().difficulty));
        }
        return;
    }
    if (modeMenu->HasClosed()) {
        if (menuChoice == 6) {
            optionsOpen = true;
            optionsMenu = std::make_unique<COptionsMenu>();
            optionsMenu->Open();
        } else {
            // Choice 2 leaves for the missions page. The other choices reaching this point, 1, 5
            // and the pause key's code, only resume.
            if (menuChoice == 2) {
                ReplaceWithCampaign(CampaignMissionsPage);
            }
            // The game goes on as it was: a briefing keeps the controls until it has been read.
            PlayerController::Instance().SetInputEnabled(resumeInput);
            world->SetSimulationRunning(true);
            // This destroys modeMenu, which the code below uses, hence the return that ends this
            // branch.
            CloseMenu();
            // The crosshair aims from the screen's middle, not from where the menu's cursor stood.
            Mouse::SetPosition(ScreenWidth() / 2, ScreenHeight() / 2, false, false);
            return;
        }
    }
    if (PausePressed()) {
        menuChoice = static_cast<int>(MenuChoiceResume);
        modeMenu->Close();
        return;
    }
    const int id = modeMenu->Update(dt);
    if (id == 1 || id == 2 || id == 5 || id == 6) {
        menuChoice = id;
        modeMenu->Close();
    }
}

void CGameUI::UpdateGameOver(float dt) {
    if (modeMenu->HasClosed()) {
        if (menuChoice == 1) {
            PlayerController& controller = PlayerController::Instance();
            // The controller is pointed at this world and display again after its reset and before
            // the host restarts the battle, the order CGame's constructor also keeps.
            controller.Reset();
            controller.world = world;
            controller.hud = this;
            // The game starts over: the icon is the new game's until a weapon is taken up.
            ammoPicture.LoadInterface(StartAmmoPicture);
            if (host) {
                host->TryAgain();
            }
        } else if (menuChoice == 2) {
            ReplaceWithCampaign(CampaignMissionsPage);
        }
        // SetMode stored HudPlay as the mode to resume, so either choice ends in play.
        CloseMenu();
        return;
    }
    const int id = modeMenu->Update(dt);
    if (id == 1 || id == 2) {
        menuChoice = id;
        modeMenu->Close();
    }
}

void CGameUI::UpdateMissionComplete(float dt) {
    endCountdown -= dt;
    // The countdown keeps falling below zero, so from then on the first button pressed leaves for
    // the game types page.
    if (endCountdown < 0.0f && ContinuePressed()) {
        ReplaceWithCampaign(CampaignGameTypesPage);
    }
    // Grows by one radian per second, so the highlight bar in the score table pulses about every
    // 6.3 seconds.
    pulseAngle += dt;
    if (pulseAngle > TwoPi) {
        pulseAngle -= TwoPi;
    }
}

void CGameUI::DrawPlay() {
    // Hides only this block; the mission's own display, the timer, the title and the fade are
    // drawn regardless.
    if (hudVisible) {
        DrawDialogue();
        DrawRadar();
        DrawHud();
        DrawMessages();
        world->particles.DrawScreenEffects();
    }
    if (host) {
        host->DrawMissionHud();
    }
    if (world->setup.gameType == GameSlayer) {
        DrawTimer();
    }
    if (missionCompleteShown) {
        DrawMissionComplete();
    }
    // Comes after the display so that the fade covers it; only hudMenu stays on top.
    DrawFade();
    hudMenu->Draw();
}

void CGameUI::DrawPause() {
    DimScreen();
    if (optionsOpen) {
        optionsMenu->Draw();
    } else {
        modeMenu->Draw();
    }
}

void CGameUI::DrawGameOver() {
    DimScreen();
    DrawCentredTitle("Try Again");
    modeMenu->Draw();
}

void CGameUI::DrawMissionComplete() { DrawCentredTitle("Mission Complete"); }

void CGameUI::DrawFade() {
    if (!fade.active) {
        return;
    }
    const PackedColor c = fade.Colour();
    Draw::GradientRect(0, 0, static_cast<float>(ScreenWidth()), static_cast<float>(ScreenHeight()), c, c, c, c);
}

void CGameUI::DrawTimer() {
    const CMenuWidget* w1 = Anchor(1);
    if (!w1) {
        return;
    }
    const std::string text = SlayerTimeLeftText(static_cast<float>(world->setup.timeLimit), world->gameClock);
    // Sits 15 to the left of widget 1 and one radar radius below its top: with y at 100 and a
    // radius of 64 the text starts at 164.
    PrintText(text, w1->x - 15.0f, w1->y + static_cast<float>(radar.radius), 0xFFFFFFFFu, 16, TableFace);
}

void CGameUI::DrawScoreTable() {
    const float cx = ScreenWidth() / 2.0f;
    const float cy = ScreenHeight() / 2.0f;
    // The panel is 640 by 400 around the screen's middle: on 1280 by 720 it runs from (320, 160)
    // to (960, 560). It is drawn even when the timer has run out and the text below is skipped.
    CMenu::DrawBox(cx - 320, cy - 200, cx + 320, cy + 200, PackColor(0.0f, 191 / 255.0f, 0.0f, 1.0f));
    if (!(scoreTable.timer > 0.0f)) {
        return;
    }
    const float opacity = scoreTable.Opacity();
    const PackedColor tableColour = PackColor(1.0f, 1.0f, 1.0f, opacity);
    const float step = MeasureTextHeight("P\n", 16, TableFace);
    std::vector<int> order;
    world->SortScoreboard(order);
    if (const CMenuWidget* w7 = Anchor(7)) {
        PrintText("Players\n", w7->x, w7->y, tableColour, 16, TableFace);
        // Row 0 holds the heading, and each name begins with a line break that moves it one row
        // further down. With y at 100 and a step of 20, the first name is printed at 120 and
        // appears at 140, where its bar is drawn too.
        for (std::size_t r = 1; r <= order.size(); ++r) {
            const int team = order[r - 1];
            if (team == 0) {
                const Vec3 c = world->TeamColour(0);
                // The opacity swings between 0.10 and 0.40: 0.40 at angle 0 and 0.10 at half a
                // turn.
                const PackedColor bar = PackColor(c.x, c.y, c.z, std::cos(pulseAngle) * 0.15f + 0.25f);
                Draw::GradientRect(cx - 280, w7->y + step * (r + 1), 560, step, bar, bar, bar, bar);
            }
            const Vec3 c = world->TeamColour(team);
            PrintText("\n" + world->GetTeamName(team), w7->x, w7->y + step * r, PackColor(c.x, c.y, c.z, opacity), 16,
                      TableFace);
        }
    }
    // Ties a widget id and a heading to the World method that yields the number. A further column
    // needs an entry here and a widget in the layout.
    const struct {
        int id;
        const char* header;
        int (World::*value)(int) const;
    } columns[] = {{8, "Kills\n", &World::GetKills},
                   {9, "Deaths\n", &World::GetDeaths},
                   {10, "Suicides\n", &World::GetSuicides},
                   {11, "Scores\n", &World::GetScore}};
    for (const auto& column : columns) {
        const CMenuWidget* w = Anchor(column.id);
        if (!w) {
            continue;
        }
        std::string text = column.header;
        for (int team : order) {
            // The heading's own line break and this one leave a blank row, so the first number
            // falls two rows below the heading, level with the first name. Both lists must follow
            // the same order.
            text += "\n" + std::to_string((world->*column.value)(team));
        }
        PrintText(text, w->x, w->y, tableColour, 16, TableFace);
    }
    if (const CMenuWidget* w12 = Anchor(12)) {
        std::string text;
        // Team 0 is the player's side, so leading the sorted order earns the praise. With no teams
        // there is no verdict, but its row is still passed over and the prompt keeps its place.
        if (!order.empty()) {
            text = order.front() == 0 ? "You pretty damn good son" : "Horrific you are";
        }
        // Each line is centred on the widget, which the layout centres in the panel.
        constexpr float Size = 24.0f;
        const float centre = w12->x + w12->w / 2.0f;
        float top = w12->y;
        for (const std::string& line : {text, std::string("Press Any Button to continue")}) {
            PrintText(line, centre - MeasureTextWidth(line, Size, TableFace) / 2.0f, top, 0xFFFFFFFFu, Size, TableFace);
            top += Size;
        }
    }
}
