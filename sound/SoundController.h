#pragma once

#include <cstdint>

struct SoundItem;

// How the manager frees an item: streamed items close their decoder, pooled items give their
// buffer back.
enum class SoundKind : int { Streamed2D = 0, Streamed3D = 1, Generated3D = 2 };

// Drives one playing instance. The item that plays it owns it; the "Sound Thread" calls Update
// every pass, under the manager lock.
class SoundController {
public:
    explicit SoundController(SoundKind kind) : kind(kind) {}
    virtual ~SoundController() = default;
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;

    virtual bool IsFinished() const = 0;
    // The item may be freed as soon as it is finished.
    virtual bool IsAutoFree() const = 0;
    virtual void Finish() = 0;
    virtual void Update(SoundItem& item, float dt) = 0;
    // Writes up to count 16-bit samples; returns the bytes written.
    virtual int Render(int16_t* destination, int count);
    virtual void CloseStream() {}
    virtual void StartFadeOut() {}

    SoundKind kind;
    int id = 0;  // the SoundId of the item that plays it; 0 until the player returns
    bool alive = true;
};
