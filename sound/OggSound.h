#pragma once

#include "sound/SoundDevice.h"
#include "sound/SoundManager.h"

#include <string>

class OggMusicController;

// A streamed 2D sound (music, interface sounds). One instance plays at a time: playing again fades
// the previous instance out over 2 seconds. Each instance decodes the file afresh.
class OggSound {
public:
    OggSound() = default;
    OggSound(const OggSound&) = delete;
    OggSound& operator=(const OggSound&) = delete;

    // Reads the file's channels, rate and length; false without a sound device, when the file
    // cannot be opened or is not Ogg Vorbis, or when its length in bytes does not fit an int. The
    // sound then stays unloaded and silent.
    bool Load(const std::string& path);
    // Starts a new instance at volume (hundredths of a decibel); reserved has no effect. Nothing
    // happens while the sound is unloaded. A non-looping instance frees itself when it ends.
    void Play(bool loop, bool reserved, int volume);
    // Fades the playing instance out and forgets it; seconds is not read.
    void Stop(float seconds = 0.0f);
    // Opens the file into the controller's decoder.
    bool OpenStream(OggMusicController& controller) const;

    bool IsLoaded() const { return loaded; }
    // Set by the first Play and never cleared.
    bool WasStarted() const { return handedOver; }
    const SoundFormat& Format() const { return format; }
    const SoundBufferDesc& Desc() const { return desc; }
    int Length() const { return length; }
    SoundId CurrentId() const { return currentId; }

private:
    std::string path;
    SoundFormat format{};
    SoundBufferDesc desc{};
    int length = 0;
    bool loaded = false;
    bool handedOver = false;
    OggMusicController* controller = nullptr;  // belongs to its item
    SoundId currentId = 0;
};
