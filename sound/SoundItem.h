#pragma once

#include "sound/SoundDevice.h"

class SoundController;

// One playing sound, addressed by its SoundId. The fields of the stream ring are read and written
// by the controllers on the "Sound Thread"; everything is changed under the manager lock.
struct SoundItem {
    SoundBuffer* buffer = nullptr;      // a pooled buffer is lent, not owned
    Sound3DBuffer* buffer3D = nullptr;  // owned; null for 2D items and when the query failed
    SoundBufferDesc desc{};             // the format points into the sound, or at DefaultFormat
    Sound3DParams params{};
    int id = 0;
    int remaining = 0;  // bytes not yet written; -1 after the first half of trailing silence
    bool streaming = false;
    bool playing = false;
    bool loop = false;
    int loopStart = 0;  // sample frame where a loop restarts
    int lastWrite = 0;
    int nextWrite = 0;
    int poolSlot = -1;
    int total = 0;  // length of the sound in bytes
    bool firstFill = false;
    SoundController* controller = nullptr;  // owned
};

// One of the pooled 3D buffers made at start-up.
struct BufferPoolSlot {
    SoundBuffer* buffer = nullptr;
    bool inUse = false;
};
