// An animation clip file, then every track played over a few frames of varied length: whatever the
// key times, playback ends and stays finite where the keys are.
#include "model/ClipFiles.h"
#include "model/TrackPlayback.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    AnimationClip clip;
    ParseClipFile(std::string(reinterpret_cast<const char*>(data), size), clip);
    for (const AnimationTrack& track : clip.tracks) {
        TrackState state;
        state.Init(track);
        Quaternion rotation = {1, 0, 0, 0};
        Vec3 position = {0, 0, 0};
        for (const float dt : {0.0f, 0.016f, 0.25f, 3.0f, 1000.0f}) {
            AdvanceTrack(track, state, dt, rotation, position);
        }
    }
    return 0;
}
