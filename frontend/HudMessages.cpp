/*
 * Turns a text file into tables of formats and shows them as a feed of pick-ups and one prompt
 * line. LoadTexts fills the tables in kind and seat order, so the Add and Show calls can use a
 * kind or seat as an index. Pick-ups go through AddMerged, which folds entries of one kind
 * together, and Update drops them when their time is up. The prompt has no timer and stays until
 * the next Show call or ClearPrompt.
 */
#include "frontend/HudMessages.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/SectionReader.h"
#include "core/TextLine.h"
#include "units/VehicleType.h"
#include "units/WeaponType.h"
#include "world/GrenadeType.h"

#include <cstdlib>

namespace {

constexpr std::size_t MaxLineChars = 200;
constexpr int PromptFontSize = 18;

// The C library would read "nan" as 0, "-1" as white and "1e20" as 1: a colour is packed 0xAARRGGBB
// and written as a whole decimal number, nothing else.
bool IsPackedColour(const std::string& word) {
    // The length limit keeps the number within 64 bits, so strtoull cannot overflow. Ten digits
    // can still pass 32 bits, as 9999999999 does, hence the second check below.
    constexpr std::size_t MostDigits = 10;  // 4294967295
    if (word.empty() || word.size() > MostDigits || word.find_first_not_of("0123456789") != std::string::npos) {
        return false;
    }
    return std::strtoull(word.c_str(), nullptr, 10) <= 0xFFFFFFFFull;
}

// Whether the word after a text's quotes goes to a colour: the first code of the format that takes
// a word from the file is a colour.
bool WordIsColour(const std::string& format) {
    // The search resumes after the code letter, so a pair like "%%" is passed over whole. Codes
    // outside the list take no word and are skipped: "%s%c" gives false, since s comes first.
    for (std::size_t i = format.find('%'); i != std::string::npos && i + 1 < format.size();
         i = format.find('%', i + 2)) {
        const char code = format[i + 1];
        if (std::string("cfsit").find(code) != std::string::npos) {
            return code == 'c';
        }
    }
    return false;
}

// An unknown kind gives an empty name, so its key is just the prefix and the table still gets an
// entry.
std::string WeaponName(int kind) {
    const WeaponType* type = GetWeaponType(kind);
    return type ? type->name : std::string();
}

}  // namespace

HudMessages::HudMessages(const std::string& path) { LoadTexts(path); }

// The line "Take %s" E now gives the format Take %s and the argument E; only the first word after
// the quotes is kept. Without a closing quote the rest of the line is the format, and without an
// opening one both parts stay empty.
UiText HudMessages::ParseTextLine(const std::string& line) {
    UiText entry;
    const std::size_t open = line.find('"');
    if (open == std::string::npos) {
        return entry;
    }
    const std::size_t close = line.find('"', open + 1);
    entry.format = line.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1);
    if (close == std::string::npos) {
        return entry;
    }
    const std::size_t start = line.find_first_not_of(' ', close + 1);
    if (start != std::string::npos) {
        entry.arguments = line.substr(start, line.find(' ', start) - start);
    }
    return entry;
}

const char* HudMessages::ReadTextLine(std::ifstream& stream, const std::string& key, UiText& entry) {
    if (!FindLine(stream, key)) {
        return "the key is not in the file";
    }
    // Two reads follow: the first one's line is discarded, and the second one's is the text line
    // that gets parsed.
    std::string line;
    ::ReadTextLine(stream, line, MaxLineChars);
    if (!::ReadTextLine(stream, line, MaxLineChars)) {
        return stream.eof() ? "the file ends before the key's text line" : "the key's text line is too long";
    }
    entry = ParseTextLine(line);
    // An entry without quotes is already empty at this point; the fault only tells the caller why.
    return line.find('"') == std::string::npos ? "the key's text line holds no quoted text" : nullptr;
}

void HudMessages::LoadTexts(const std::string& path) {
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) {
        ReportDataFault(path, 0, "the file cannot be opened; every message and prompt is empty");
    }
    // The empty entry is added before anything can fail. A missing file, key or text therefore
    // never shifts the later entries, and a position in a table keeps matching its kind or seat.
    auto append = [&](std::vector<UiText>& table, const std::string& key) {
        table.emplace_back();
        if (!stream.is_open()) {
            return;
        }
        UiText& entry = table.back();
        if (const char* fault = ReadTextLine(stream, key, entry)) {
            ReportDataFault(path, 0, "\"" + key + "\": " + fault + "; its text is empty");
        } else if (!entry.arguments.empty() && WordIsColour(entry.format) && !IsPackedColour(entry.arguments)) {
            ReportDataFault(path, 0,
                            "\"" + key + "\": the colour " + entry.arguments +
                                " is no packed colour (a whole number from 0 to 4294967295); the text is drawn in "
                                "white there");
            entry.arguments.clear();
        }
    };
    // The tables are emptied first because append only adds, so a second load would otherwise
    // double them. The feed and the prompt are left as they are.
    pickupTexts.clear();
    ammoTexts.clear();
    scrapTexts.clear();
    otherTexts.clear();
    for (int kind = 0; kind < PickupKinds; ++kind) {
        append(pickupTexts, "Pickup " + WeaponName(kind));
    }
    for (int kind = 0; kind < PickupKinds; ++kind) {
        append(ammoTexts, "Ammo " + WeaponName(kind));
    }
    const GrenadeType* grenade = GetGrenadeType(0);
    // Grenades come right after the weapon kinds, at index 7 of this table, so AddAmmo reaches
    // them with kind 7.
    append(ammoTexts, "Ammo " + (grenade ? grenade->name : std::string()));
    append(scrapTexts, "Scrap Soldier");
    for (int v = 0; v < PromptVehicleTypes; ++v) {
        vehicleTexts[v].clear();
        if (const VehicleType* type = GetVehicleType(v)) {
            // Entries follow the order of the seat names, which makes the seat number the index. A
            // missing vehicle type leaves its list empty, and so it shows no prompt.
            for (const std::string& seat : type->seatNames) {
                append(vehicleTexts[v], "Vehicle " + type->name + " " + seat);
            }
        }
    }
    append(otherTexts, "Other");
}

void HudMessages::Update(float dt) {
    for (auto it = feed.begin(); it != feed.end();) {
        it->lifetime -= dt;
        // Erasing returns the following entry, so the loop must not step again after it.
        it = it->lifetime < 0.0f ? feed.erase(it) : std::next(it);
    }
}

// Takes every entry of the kind out of the feed, adds its count and puts one new entry at the end
// with a full lifetime. If the feed holds 2 of a kind and 3 more arrive, one line with 5 remains.
void HudMessages::AddMerged(int amount, int kind, const UiText& entry) {
    int total = amount;
    for (auto it = feed.begin(); it != feed.end();) {
        if (it->kind == kind) {
            total += it->count;
            it = feed.erase(it);
        } else {
            ++it;
        }
    }
    HudMessage message;
    // The total takes the place of the entry's own argument word. A total above 1 adds an "s" at
    // the very end of the format, so the counted noun has to stand last in the text.
    message.text.SetFromString(total > 1 ? entry.format + "s" : entry.format, std::to_string(total));
    message.lifetime = messageLifetime;
    message.count = total;
    message.kind = kind;
    feed.push_back(std::move(message));
}

void HudMessages::AddAmmo(int amount, int kind) {
    if (kind >= 0 && kind < static_cast<int>(ammoTexts.size())) {
        AddMerged(amount, kind, ammoTexts[kind]);
    }
}

// PieceKind, 100, lies outside the ammunition kinds 0 to 7, so pieces merge only with pieces. The
// piece's index makes no difference.
void HudMessages::AddPiece(int) { AddMerged(1, PieceKind, scrapTexts.empty() ? UiText{} : scrapTexts[0]); }

// The old prompt goes first in every case, so the list holds at most one message and null simply
// clears it.
void HudMessages::SetPrompt(const UiText* entry) {
    prompt.clear();
    if (!entry) {
        return;
    }
    HudMessage message;
    message.text.size = PromptFontSize;
    message.text.SetFromString(entry->format, entry->arguments);
    prompt.push_back(std::move(message));
}

void HudMessages::ShowPickupPrompt(int weaponKind) {
    const bool known = weaponKind >= 0 && weaponKind < static_cast<int>(pickupTexts.size());
    SetPrompt(known ? &pickupTexts[weaponKind] : nullptr);
}

void HudMessages::ShowVehiclePrompt(int vehicleType, int seat) {
    // The vehicle type must be checked before the seat, because the seat test already indexes the
    // table with it.
    const bool known = vehicleType >= 0 && vehicleType < PromptVehicleTypes && seat >= 0 &&
                       seat < static_cast<int>(vehicleTexts[vehicleType].size());
    SetPrompt(known ? &vehicleTexts[vehicleType][seat] : nullptr);
}

void HudMessages::ShowScrapPrompt(int) { SetPrompt(otherTexts.empty() ? nullptr : &otherTexts[0]); }
