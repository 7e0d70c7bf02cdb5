#include "world/World.h"

#include "world/terrain/ScatterTries.h"

#include "core/DataFault.h"
#include "core/GamePath.h"
#include "core/Random.h"
#include "core/ScopedLock.h"
#include "core/TextLine.h"
#include "core/WholeNumber.h"
#include "world/TokenCursor.h"
#include "world/Tree.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr float kTreeAttributeLow = 0.375f;
constexpr float kTreeAttributeHigh = 0.5f;
constexpr float kTreeRayHeight = 1000.0f;
constexpr float kTreeSink = 0.1f;
// The trees one land may ask for: the game's largest land asks for about 400 tries, a land of 1650
// by 1650 units for this many; each tree is a tree of bones with its collision, and a land spanning
// the whole reach of the game's lands would ask for some 100 000.
constexpr int kMostTreeTries = 4096;
constexpr std::size_t kLongestDialogueLine = 500;
constexpr const char* kDialogueDelimiters = " \"\t";
// An hour: longer than any line that waits for the player's key needs, and short enough that the
// line's time left, counted down in a float, still moves at the highest frame rate.
constexpr float kLongestDialogueSeconds = 3600.0f;

// The seconds a dialogue line is shown; what is no number reads as 0 (the line passes at once) and
// a time beyond an hour (up to "inf", which would never end) as an hour, each reported.
float DialogueSeconds(const std::string& token, const std::string& path, int line) {
    char* end = nullptr;
    const double seconds = std::strtod(token.c_str(), &end);
    if (end == token.c_str() || std::isnan(seconds)) {
        ReportDataFault(path, line, "the seconds \"" + token + "\" are no number; the line passes at once");
        return 0.0f;
    }
    if (seconds > kLongestDialogueSeconds) {
        ReportDataFault(path, line, "the seconds " + token + " are more than an hour; the line is shown for an hour");
        return kLongestDialogueSeconds;
    }
    return static_cast<float>(seconds);
}

DialogueLine MessageLine(float seconds, const std::string& format, const std::string& arguments) {
    DialogueLine line;
    line.avatar = "data\\ui\\avatar.png";
    line.speaker = "Rurorevar";
    line.seconds = seconds;
    line.text.SetWidth(420.0f);
    line.text.size = 24;
    line.text.SetFromString(format, arguments);
    return line;
}

}  // namespace

int World::ScatterTrees(float density) {
    ScopedLock guard(lock);
    const float width = terrain.maxX - terrain.minX;
    const float depth = terrain.maxY - terrain.minY;
    int tries = ScatterTries(width, depth, density);
    if (tries > kMostTreeTries) {
        ReportDataFault(terrain.name, 0,
                        "the land asks for " + std::to_string(tries) + " tree tries; " +
                            std::to_string(kMostTreeTries) + " are made");
        tries = kMostTreeTries;
    }
    if (tries > 0) {
        trees.reserve(trees.size() + static_cast<std::size_t>(tries) * 2 / 3);
    }
    for (int i = 0; i < tries; ++i) {
        const float x = RandomFloat() * width + terrain.minX;
        const float y = RandomFloat() * depth + terrain.minY;
        const float attribute = terrain.SampleAttribute(x, y);
        if (attribute < kTreeAttributeLow || attribute > kTreeAttributeHigh) {
            continue;
        }
        Vec3 hit, normal;
        if (!terrain.RaycastFast({{x, y, kTreeRayHeight}, {0.0f, 0.0f, -1.0f}}, hit, normal, true)) {
            continue;
        }
        Tree* tree = new Tree;
        trees.push_back(tree);
        tree->SetPosition({hit.x, hit.y, hit.z - kTreeSink});
    }
    return static_cast<int>(trees.size());
}

void World::ShowMessage(float seconds, const std::string& format, const std::string& arguments) {
    ScopedLock guard(lock);
    dialogue.Push(MessageLine(seconds, format, arguments));
    if (!dialogue.active) {
        dialogue.Start();
    }
}

void World::LoadDialogue(const std::string& path) {
    ScopedLock guard(lock);
    std::ifstream stream;
    if (!OpenGameStream(stream, path)) {
        ReportDataFault(path, 0, "the file cannot be opened; the dialogue stays as it was");
        return;
    }
    std::string line;
    ReadTextLine(stream, line, kLongestDialogueLine);
    std::string token;
    TokenCursor header(line);
    header.Next(kDialogueDelimiters, token);
    header.Next(kDialogueDelimiters, token);
    // A count that is no whole number of lines (beyond int, negative, not a number) cannot bound the
    // lines: those the file holds are read, up to an empty line.
    int count = 0;
    const bool counted = ReadWholeNumber(token.c_str(), count) && count >= 0;
    if (!counted) {
        ReportDataFault(
            path, 1, "the line count \"" + token + "\" is no whole number of lines; the lines the file holds are read");
        count = INT_MAX;
    }
    ReadTextLine(stream, line, kLongestDialogueLine);
    dialogue.Clear();
    // The count only bounds the lines: a file that ends sooner gives the lines it holds.
    for (int i = 0; i < count; ++i) {
        const int lineNumber = i + 3;
        if (!ReadTextLine(stream, line, kLongestDialogueLine)) {
            if (!counted && stream.eof()) break;
            ReportDataFault(path, lineNumber,
                            std::string(stream.eof() ? "the file ends before the line" : "the line is too long") +
                                "; " + std::to_string(count) + " lines were counted, " + std::to_string(i) + " read");
            break;
        }
        if (!counted && line.empty()) break;
        TokenCursor cursor(line);
        cursor.Next(kDialogueDelimiters, token);
        const float seconds = DialogueSeconds(token, path, lineNumber);
        cursor.Next(kDialogueDelimiters, token);
        cursor.Next(kDialogueDelimiters, token);
        std::string format;
        cursor.Next("\"", format);
        std::string arguments;
        cursor.Next("\n", arguments);
        dialogue.Push(MessageLine(seconds, format, arguments));
    }
}
