#include "content/Generators.h"
#include "content/audio/Composer.h"
#include "content/audio/Ogg.h"

namespace content {

namespace {

// Music loops: lower quality keeps the files small and the encoding quick.
constexpr float MusicQuality = 0.1f;

int TotalBars(const std::vector<Section>& sections) {
    int bars = 0;
    for (const Section& s : sections) {
        bars += s.bars;
    }
    return bars;
}

void Render(Output& output, const char* gamePath, int tonic, float bpm, const std::vector<Section>& sections,
            float reverb) {
    Composer composer(gamePath, tonic, bpm, TotalBars(sections));
    composer.Play(sections);
    composer.Loop().Finish(reverb, 0.6f, 0.85f);
    WriteOgg(output, gamePath, composer.Loop().Interleaved(), 2, MusicQuality);
}

}  // namespace

// Driving minor-key battle theme: drums, bass in eighths, a lead tune that returns, and a tom
// fill at the end of the loop that runs back into the start.
void GenerateBattleMusic(Output& output) {
    const std::vector<Chord> a = {{0, true}, {8, false}, {3, false}, {10, false}};
    const std::vector<Chord> b = {{5, true}, {0, true}, {8, false}, {7, false}};
    const std::vector<Chord> c = {{8, false}, {10, false}, {0, true}, {0, true}};
    std::vector<Section> sections;
    sections.push_back({a, 8, 1, 1, true, 1, 0, false, false, true});
    sections.push_back({a, 8, 2, 2, true, 0, 1, false, false, false});
    sections.push_back({a, 8, 2, 2, true, 1, 1, false, true, true});
    sections.push_back({b, 8, 2, 2, true, 1, 2, false, false, false});
    sections.push_back({b, 8, 2, 2, true, 0, 2, true, true, true});
    sections.push_back({c, 8, 3, 1, true, 1, 0, false, false, true});
    sections.push_back({a, 8, 2, 2, true, 1, 1, true, false, false});
    sections.push_back({a, 8, 2, 2, true, 0, 1, false, true, true});
    sections.push_back({b, 8, 2, 2, true, 1, 2, false, true, false});
    sections.push_back({c, 8, 2, 2, true, 1, 0, false, true, true});
    Render(output, "data\\music\\fieldbattle.ogg", 50, 138.0f, sections, 0.18f);
}

// Broad title theme: timpani, bells and pads first (the logo plays over the opening), then
// piano arpeggios and a brass tune.
void GenerateTitleMusic(Output& output) {
    const std::vector<Chord> a = {{0, true}, {8, false}, {3, false}, {10, false}};
    const std::vector<Chord> b = {{5, true}, {8, false}, {0, true}, {7, false}};
    const std::vector<Chord> c = {{8, false}, {10, false}, {3, false}, {0, true}};
    std::vector<Section> sections;
    sections.push_back({a, 8, 3, 1, true, 3, 0, false, false, false});
    sections.push_back({a, 8, 3, 1, true, 2, 0, false, false, false});
    sections.push_back({a, 8, 3, 1, true, 2, 1, true, false, false});
    sections.push_back({b, 8, 1, 1, true, 1, 2, true, false, true});
    sections.push_back({c, 8, 0, 1, true, 3, 0, false, false, false});
    sections.push_back({a, 8, 1, 2, true, 2, 1, false, false, false});
    sections.push_back({b, 8, 3, 1, true, 2, 2, true, true, false});
    Render(output, "data\\music\\tazmerol.ogg", 48, 80.0f, sections, 0.32f);
}

}  // namespace content
