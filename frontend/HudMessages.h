#pragma once

#include "frontend/RichText.h"

#include <array>
#include <fstream>
#include <list>
#include <string>
#include <vector>

// One text of the display's tables: a rich text format and the words for its codes.
struct UiText {
    std::string format;
    std::string arguments;
};

// One line of the pick-up feed.
struct HudMessage {
    RichText text;
    float lifetime = 0.0f;  // seconds left
    int count = 0;
    int kind = 0;  // ammunition kind, or PieceKind
};

// The display's text tables from "data\\dialogue\\ui.txt", the feed of what the controlled soldier
// picked up (merged by kind) and the prompt line for what it can use.
class HudMessages {
public:
    static constexpr int PieceKind = 100;
    static constexpr int PickupKinds = 7;
    static constexpr int AmmoKinds = 8;  // the weapon kinds, then grenades
    static constexpr int PromptVehicleTypes = 2;
    static constexpr const char* TextsPath = "data\\dialogue\\ui.txt";
    // The gamepad programs' prompts name the controller's buttons.
    static constexpr const char* GamepadTextsPath = "data\\dialogue\\ui_pad.txt";
    static const char* TextsPathFor(bool gamepad) { return gamepad ? GamepadTextsPath : TextsPath; }

    explicit HudMessages(const std::string& path = TextsPath);

    // Refills every table; a missing file or key leaves empty texts, reported with the key. The stats
    // tables must be loaded.
    void LoadTexts(const std::string& path = TextsPath);
    // Rewinds; the key's line is followed by the quoted format and an argument word. Null when the
    // entry was read whole, else why not (the entry then holds what could be read).
    static const char* ReadTextLine(std::ifstream& stream, const std::string& key, UiText& entry);
    static UiText ParseTextLine(const std::string& line);

    void Update(float dt);
    bool HasPrompt() const { return !prompt.empty(); }
    void ClearPrompt() { prompt.clear(); }
    // Kinds outside the table add nothing.
    void AddAmmo(int amount, int kind);
    void AddPiece(int pieceIndex);
    // A kind, type or seat without a text clears the prompt.
    void ShowPickupPrompt(int weaponKind);
    void ShowVehiclePrompt(int vehicleType, int seat);
    void ShowScrapPrompt(int unused);

    std::vector<UiText> scrapTexts;
    std::vector<UiText> ammoTexts;
    std::vector<UiText> pickupTexts;
    std::array<std::vector<UiText>, PromptVehicleTypes> vehicleTexts;
    std::vector<UiText> otherTexts;
    std::list<HudMessage> feed;  // oldest first
    std::list<HudMessage> prompt;
    float messageLifetime = 5.0f;

private:
    void AddMerged(int amount, int kind, const UiText& entry);
    void SetPrompt(const UiText* entry);
};
