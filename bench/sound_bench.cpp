// Synthesis speed of each voice kind, as a multiple of real time: the counter "realtime" is the
// seconds of 44100 Hz sound rendered per second of processor time. Each iteration builds a voice
// and renders it to its end in the blocks the sound thread asks for.
#include "sound/AdditiveVoice.h"
#include "sound/FmVoice.h"
#include "sound/FmVoiceController.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

constexpr int BlockSamples = 896;  // an eighth of a voice buffer

FmVoice* Gunshot() {
    FmVoice* voice = new FmVoice(340.0f, 225.0f);
    voice->SetAmplitudeEnvelope(1.125f, 0.05f, 0.05f, 0.35f, 0.0f);
    voice->SetRatioEnvelope(0.3f, 0.05f, 1.0f, 0.3f, 1.0f);
    voice->SetIndexEnvelope(9.0f, 0.002f, 5.5f, 0.25f, 1.0f);
    return voice;
}

AdditiveVoice* BodyHit() {
    AdditiveVoice* voice = new AdditiveVoice();
    voice->AddPartial(860.0f, 25.0f, 0.16f);
    voice->AddPartial(835.0f, 30.0f, 0.11f);
    voice->AddPartial(9500.0f, 26.0f, 0.32f);
    return voice;
}

// Renders one voice per iteration, built by make, until it reports no more samples.
template <typename Make>
void RenderVoices(benchmark::State& state, Make make) {
    std::vector<int16_t> block(BlockSamples);
    int64_t samples = 0;
    for (auto _ : state) {
        std::unique_ptr<std::remove_pointer_t<decltype(make())>> voice(make());
        int written = 0;
        while ((written = voice->Render(block.data(), BlockSamples)) > 0) samples += written / 2;
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(samples) / 44100.0, benchmark::Counter::kIsRate);
}

void BM_GunshotFmVoice(benchmark::State& state) { RenderVoices(state, &Gunshot); }

void BM_ExplosionFmNoiseVoice(benchmark::State& state) {
    RenderVoices(state, [] { return new FmNoiseVoice(40.0f, 90.0f, 0.7f); });
}

void BM_BodyHitAdditiveVoice(benchmark::State& state) { RenderVoices(state, &BodyHit); }

void BM_GeneratedFmVoiceController(benchmark::State& state) {
    RenderVoices(state, [] { return new FmVoiceController(40.0f, 90.0f, 0.7f); });
}

}  // namespace

BENCHMARK(BM_GunshotFmVoice);
BENCHMARK(BM_ExplosionFmNoiseVoice);
BENCHMARK(BM_BodyHitAdditiveVoice);
BENCHMARK(BM_GeneratedFmVoiceController);
