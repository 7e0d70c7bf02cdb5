/*
 * Plays event sounds by two routes. Recorded ones are picked from sets of variants, which
 * LoadEventSounds fills and FreeEventSounds empties. Synthesised ones build a voice from the hit's
 * angle, random draws or fixed values and hand it to SoundManager::PlaySynth at the event's
 * position. The synthesised route checks the distance to the event camera first, so an event out
 * of range makes no voice and uses up no random draw.
 */
#include "sound/EventSounds.h"

#include "core/ConsoleHooks.h"
#include "core/Random.h"
#include "sound/AdditiveVoice.h"
#include "sound/EventCamera.h"
#include "sound/FmVoice.h"
#include "sound/OggSound3D.h"
#include "sound/SoundManager.h"

#include <cmath>

namespace {

// One set of recorded variants and the variant played last.
struct EventSoundSet {
    const char* basePath;
    int count;
    OggSound3D* sounds;
    // Starts at -1, which matches no index, so the first pick may be any variant.
    int previous;
};

EventSoundSet AllyEngageSounds = {"data\\sounds\\allyengage", 3, nullptr, -1};
EventSoundSet AllyDeathSounds = {"data\\sounds\\allydeath", 3, nullptr, -1};
EventSoundSet PlayerDeathSounds = {"data\\sounds\\plrdeath", 3, nullptr, -1};
EventSoundSet EnemyDeathSounds = {"data\\sounds\\enemydeath", 1, nullptr, -1};

// Loading and freeing walk this list; a set left out of it would keep null sounds and play
// nothing.
EventSoundSet* const EventSoundSets[] = {&AllyEngageSounds, &AllyDeathSounds, &PlayerDeathSounds, &EnemyDeathSounds};

void PlayVariant(EventSoundSet& set, Vec3 position) {
    if (OggSound3D* sound = PickSoundVariant(set.sounds, set.count, set.previous))
        sound->Play(position, Vec3{0.0f, 0.0f, 0.0f}, false);
}

// A point exactly SynthEventRange away still counts as audible.
bool IsAudible(Vec3 position) {
    Vec3 camera{};
    return GetEventCameraPosition(camera) && Vec3::Distance(position, camera) <= SynthEventRange;
}

// How squarely a projectile meets a surface: 1 head-on, 0 grazing.
float Squareness(Vec3 normal, Vec3 direction) { return std::fabs(Vec3::Dot(normal, direction)); }

// Envelope parameters in the order the voices take them.
struct EnvelopeSpec {
    float start, attack, peak, duration, end;
};

// The envelopes are all set before the voice is handed over, and no pointer to it is kept here.
void PlayFm(Vec3 position, float carrier, float modulator, EnvelopeSpec amplitude, EnvelopeSpec ratio,
            EnvelopeSpec index) {
    FmVoice* voice = new FmVoice(carrier, modulator);
    voice->SetAmplitudeEnvelope(amplitude.start, amplitude.attack, amplitude.peak, amplitude.duration, amplitude.end);
    voice->SetRatioEnvelope(ratio.start, ratio.attack, ratio.peak, ratio.duration, ratio.end);
    voice->SetIndexEnvelope(index.start, index.attack, index.peak, index.duration, index.end);
    SoundManager::PlaySynth(voice, position);
}

}  // namespace

// The caller owns the returned array and must free it with delete[]. Files are numbered from 0, so
// a count of 3 loads the base path followed by 0.ogg, 1.ogg and 2.ogg.
OggSound3D* LoadSoundVariants(const std::string& basePath, int count) {
    OggSound3D* sounds = new OggSound3D[count];
    for (int i = 0; i < count; ++i) sounds[i].Load(basePath + std::to_string(i) + ".ogg");
    return sounds;
}

void LoadEventSounds() {
    for (EventSoundSet* set : EventSoundSets) {
        // Frees an earlier load so that loading again does not leak; on the first load the pointer
        // is null and delete[] does nothing.
        delete[] set->sounds;
        set->sounds = LoadSoundVariants(set->basePath, set->count);
    }
}

void FreeEventSounds() {
    for (EventSoundSet* set : EventSoundSets) {
        delete[] set->sounds;
        // Back to null, so that later plays pick nothing and another load or free does not delete
        // the array twice.
        set->sounds = nullptr;
    }
}

OggSound3D* PickSoundVariant(OggSound3D* sounds, int count, int& previous) {
    if (!sounds || count <= 0) return nullptr;
    // Must return before the redraw loop below: with a single variant every draw gives 0, and once
    // previous was 0 the loop would never end.
    if (count == 1) return &sounds[0];
    // Draws again until the variant differs from the last one. With count 3 and previous 1, a draw
    // of 7 gives 1 and is rejected, then 8 gives 2 and is taken.
    int index = GameRandom() % count;
    while (index == previous) index = GameRandom() % count;
    previous = index;
    return &sounds[index];
}

void PlayAllyEngageSound(Vec3 position) { PlayVariant(AllyEngageSounds, position); }
void PlayAllyDeathSound(Vec3 position) { PlayVariant(AllyDeathSounds, position); }
void PlayPlayerDeathSound(Vec3 position) { PlayVariant(PlayerDeathSounds, position); }
void PlayEnemyDeathSound(Vec3 position) { PlayVariant(EnemyDeathSounds, position); }

void PlayBodyHitSynth(Vec3 point, Vec3 normal, Vec3 direction) {
    if (!IsAudible(point)) return;
    // Stays within 0 to 1 only if normal and direction are unit vectors; the absolute value makes
    // the side the normal points to irrelevant.
    const float f = Squareness(normal, direction);
    const float level = 0.5f + 0.3f * f;
    AdditiveVoice* voice = new AdditiveVoice();
    // A head-on hit (f = 1) gives 700 Hz, decay 16 and amplitude 0.2; a grazing one (f = 0) gives
    // 1020 Hz, decay 22 and amplitude 0.125.
    voice->AddPartial(700.0f + 320.0f * (1.0f - f), 22.0f - 6.0f * f, 0.25f * level);
    voice->AddPartial(700.0f + 270.0f * (1.0f - f), 28.0f - 4.0f * f, 0.17f * level);
    voice->AddPartial(9000.0f + 1000.0f * f, 30.0f - 8.0f * f, 0.5f * level);
    SoundManager::PlaySynth(voice, point);
}

// The random draws below are sequenced one statement each, so a seed always gives the same sound.
void PlayTreeHitSynth(Vec3 point, Vec3 normal, Vec3 direction) {
    if (!IsAudible(point)) return;
    const float f = Squareness(normal, direction);
    const float modulator = 550.0f - 30.0f * RandomFloat();
    const float ratioStart = 0.9f + 0.2f * RandomFloat();
    // Head-on lowers the carrier from 70 to 55 and lengthens the amplitude envelope from 0.3 to
    // 0.45, while the index starts at 1 instead of 3.
    PlayFm(point, 70.0f - 15.0f * f, modulator, {2.0f + f, 0.15f, 0.3f, 0.3f + 0.15f * f, 0.0f},
           {ratioStart, 0.05f, 1.0f, 0.3f, 1.0f}, {3.0f - 2.0f * f, 0.02f, 1.5f, 0.25f, 1.0f});
}

void PlayGroundHitSynth(Vec3 point, Vec3 normal, Vec3 direction) {
    if (!IsAudible(point)) return;
    const float f = Squareness(normal, direction);
    const float ratioAttack = 0.15f - 0.05f * RandomFloat();
    // Here a squarer hit raises the carrier, from 40 to 45, and lowers the modulator from 320 to
    // 280.
    PlayFm(point, 40.0f + 5.0f * f, 320.0f - 40.0f * f, {4.0f - f, 0.1f, 0.3f, 0.3f, 0.0f},
           {1.0f, ratioAttack, 1.0f, 0.3f, 0.9f}, {1.0f, 0.1f, 1.1f, 0.2f, 1.2f});
}

void PlayGunshotSynth(Vec3 position, bool lowered) {
    if (!IsAudible(position)) return;
    // Lowering shifts carrier and modulator by the same amount: draws of 0.5 give 340 and 225, or
    // 290 and 175 when lowered.
    const float shift = lowered ? -50.0f : 0.0f;
    const float carrier = 400.0f - 120.0f * RandomFloat() + shift;
    const float modulator = 280.0f - 110.0f * RandomFloat() + shift;
    const float amplitudeStart = 1.0f + 0.25f * RandomFloat();
    const float amplitudeDuration = 0.3f + 0.1f * RandomFloat();
    const float ratioStart = (1.0f + RandomFloat()) * 0.2f;
    const float indexStart = 10.0f - 2.0f * RandomFloat();
    PlayFm(position, carrier, modulator, {amplitudeStart, 0.05f, 0.05f, amplitudeDuration, 0.0f},
           {ratioStart, 0.05f, 1.0f, 0.3f, 1.0f}, {indexStart, 0.002f, 5.5f, 0.25f, 1.0f});
}

void PlayExplosionSynth(Vec3 position) {
    if (!IsAudible(position)) return;
    SoundManager::PlaySynth(new FmNoiseVoice(40.0f, 90.0f, 0.7f), position);
    // Reached only for audible explosions, so one out of range leaves the hook's position as it
    // was.
    ConsoleHooks::SetVec3("playexplosionpos", position);
}
