#pragma once

#include "core/Vec3.h"
#include "sound/SoundDevice.h"

#include <list>
#include <string>

class OggEffectController;

// A positional sound: any number of instances, each streamed through a pooled 3D buffer, which
// plays mono at 44100 Hz; so only such files are taken.
class OggSound3D {
public:
    OggSound3D() = default;
    OggSound3D(const OggSound3D&) = delete;
    OggSound3D& operator=(const OggSound3D&) = delete;

    // False without a sound device, when the file cannot be opened or is not Ogg Vorbis, when it is
    // not mono 44100 Hz, or when its length in bytes does not fit an int.
    bool Load(const std::string& path);
    // A new instance; null when unloaded or when nothing could play it. The controller belongs to
    // its item: a one-shot instance frees itself, a looping one plays until StopInstance.
    OggEffectController* Play(Vec3 position, Vec3 velocity, bool loop);
    // Fades out a looping instance this sound started; others are ignored.
    void StopInstance(OggEffectController* instance);
    void SetInstancePosition(OggEffectController* instance, Vec3 position);
    bool OpenStream(OggEffectController& controller) const;

    bool IsLoaded() const { return loaded; }
    const SoundFormat& Format() const { return format; }
    int Length() const { return length; }

private:
    std::string path;
    SoundFormat format{};
    int length = 0;
    bool loaded = false;
    std::list<OggEffectController*> instances;  // the looping instances; they belong to their items
};
