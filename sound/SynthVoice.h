#pragma once

#include <atomic>
#include <cstdint>

// The number of synthesiser voices alive; changed by the threads that make and delete them.
extern std::atomic<int> LiveSynthVoiceCount;

// A generator of 16-bit mono samples at 44100 Hz for one synthesised sound. It is built and given
// its envelopes on the creating thread, then owned by the synthesiser, which renders it until
// IsDone.
class SynthVoice {
public:
    SynthVoice() { ++LiveSynthVoiceCount; }
    virtual ~SynthVoice() { --LiveSynthVoiceCount; }
    SynthVoice(const SynthVoice&) = delete;
    SynthVoice& operator=(const SynthVoice&) = delete;

    // Writes count samples and returns the bytes written; 0 once done.
    virtual int Render(int16_t* destination, int count) = 0;
    virtual bool IsDone() const = 0;
    virtual int GetSampleRate() const { return 44100; }
};

// A sample value as the voices write it: truncated and held within -32766 .. 32766.
int16_t ToSample(float value);
