/*
 * Emulates a DirectSound-style device in memory, with time that moves only through Advance.
 * Buffers take their data through Lock and Unlock; Advance then moves the playing ones on and,
 * during a capture, sums their samples into a WAV file. 3D and listener settings are held twice,
 * as pending and committed values, and a commit copies one to the other. The device's recursive
 * mutex guards this state, so methods holding it can call others that lock it again. Buffers refer
 * back to the device even in their destructor, so it has to outlive them.
 */
#include "sound/HostSoundDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// The device constructed last, or null once that one is destroyed.
HostSoundDevice* g_instance = nullptr;

constexpr uint32_t MinBufferBytes = 4;
constexpr uint32_t MaxBufferBytes = 0x0FFFFFFF;

Sound3DParams Default3DState() {
    Sound3DParams p{};
    // SetAllParameters rejects any other size, so a caller can read these parameters, edit them
    // and write them back.
    p.size = Sound3DRecordSize;
    p.insideConeAngle = 360;
    p.outsideConeAngle = 360;
    p.coneOrientation = {0.0f, 0.0f, 1.0f};
    p.minDistance = 1.0f;
    p.maxDistance = 1e9f;
    p.mode = Sound3DMode::Normal;
    return p;
}

SoundListenerParams DefaultListenerState() {
    SoundListenerParams p{};
    p.size = Sound3DRecordSize;
    p.front = {0.0f, 0.0f, 1.0f};
    p.top = {0.0f, 1.0f, 0.0f};
    p.distanceFactor = 1.0f;
    p.rolloffFactor = 1.0f;
    p.dopplerFactor = 1.0f;
    return p;
}

float VolumeGain(int volume) {
    // The minimum is treated as true silence; the formula alone would still give a small gain.
    if (volume <= SoundVolumeMin) return 0.0f;
    // Volume is in hundredths of a decibel: 0 gives gain 1, -2000 gives 10^-1 = 0.1.
    return std::pow(10.0f, static_cast<float>(volume) / 2000.0f);
}

// Writes byte by byte, so the file does not depend on the host's byte order: 44100 (0xAC44) in 4
// bytes becomes 44 AC 00 00.
void PutLittleEndian(FILE* file, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

void WriteWavHeader(FILE* file, uint32_t frames) {
    // Four bytes per frame: two channels of 16 bits.
    const uint32_t dataBytes = frames * 4;
    std::fwrite("RIFF", 1, 4, file);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header contributes 36. With 100
    // frames it is 436.
    PutLittleEndian(file, 36 + dataBytes, 4);
    std::fwrite("WAVEfmt ", 1, 8, file);
    PutLittleEndian(file, 16, 4);
    PutLittleEndian(file, SoundFormatPcm, 2);
    PutLittleEndian(file, 2, 2);
    PutLittleEndian(file, HostSoundDevice::MixRate, 4);
    PutLittleEndian(file, HostSoundDevice::MixRate * 4, 4);
    PutLittleEndian(file, 4, 2);
    PutLittleEndian(file, 16, 2);
    std::fwrite("data", 1, 4, file);
    PutLittleEndian(file, dataBytes, 4);
}

}  // namespace

class HostSound3DBuffer : public Sound3DBuffer {
public:
    explicit HostSound3DBuffer(HostSoundBuffer& buffer) : buffer(buffer) {}

    bool GetAllParameters(Sound3DParams& params) override {
        Guard guard(buffer.device.mutex);
        // Returns the values last set, even when they are deferred and not yet in effect.
        params = buffer.pending3D;
        return true;
    }
    bool SetAllParameters(const Sound3DParams& params, bool deferred) override {
        Guard guard(buffer.device.mutex);
        if (params.size != Sound3DRecordSize) return false;
        buffer.pending3D = params;
        // A deferred change stays pending until CommitAll copies it.
        if (!deferred) buffer.committed3D = params;
        return true;
    }
    bool SetPosition(Vec3 position, bool deferred) override {
        return Set(&Sound3DParams::position, position, deferred);
    }
    bool SetMode(Sound3DMode mode, bool deferred) override { return Set(&Sound3DParams::mode, mode, deferred); }
    bool SetMinDistance(float distance, bool deferred) override {
        return Set(&Sound3DParams::minDistance, distance, deferred);
    }
    bool SetMaxDistance(float distance, bool deferred) override {
        return Set(&Sound3DParams::maxDistance, distance, deferred);
    }

private:
    // Sets one field through a member pointer. An immediate set commits that field alone, so
    // deferred changes to other fields keep waiting.
    template <typename T>
    bool Set(T Sound3DParams::*field, T value, bool deferred) {
        Guard guard(buffer.device.mutex);
        buffer.pending3D.*field = value;
        if (!deferred) buffer.committed3D.*field = value;
        return true;
    }

    HostSoundBuffer& buffer;
};

class HostSoundListener : public SoundListener {
public:
    explicit HostSoundListener(HostSoundDevice& device) : device(device) {}

    bool GetAllParameters(SoundListenerParams& params) override {
        Guard guard(device.mutex);
        params = device.pendingListener;
        return true;
    }
    bool SetAllParameters(const SoundListenerParams& params, bool deferred) override {
        Guard guard(device.mutex);
        if (params.size != Sound3DRecordSize) return false;
        device.pendingListener = params;
        if (!deferred) device.committedListener = params;
        return true;
    }
    bool SetPosition(Vec3 position, bool deferred) override {
        Guard guard(device.mutex);
        device.pendingListener.position = position;
        if (!deferred) device.committedListener.position = position;
        return true;
    }
    bool SetOrientation(Vec3 front, Vec3 top, bool deferred) override {
        Guard guard(device.mutex);
        device.pendingListener.front = front;
        device.pendingListener.top = top;
        // Front and top take effect together, under one lock, so a reader never sees one without
        // the other.
        if (!deferred) {
            device.committedListener.front = front;
            device.committedListener.top = top;
        }
        return true;
    }
    bool CommitDeferredSettings() override {
        // Commits the pending 3D settings of the registered buffers as well as the listener's.
        device.CommitAll();
        return true;
    }

private:
    HostSoundDevice& device;
};

HostSoundDevice::Faults HostSoundDevice::faults;

SoundDevice* CreateSoundDevice() {
    if (HostSoundDevice::faults.failCreate) return nullptr;
    return new HostSoundDevice();
}

HostSoundDevice::HostSoundDevice()
    : committedListener(DefaultListenerState()), pendingListener(DefaultListenerState()) {
    g_instance = this;
}

HostSoundDevice::~HostSoundDevice() {
    StopCapture();
    // Another device may have been created since; its pointer must not be cleared by this one.
    if (g_instance == this) g_instance = nullptr;
}

HostSoundDevice* HostSoundDevice::Instance() { return g_instance; }

bool HostSoundDevice::SetCooperativeLevel(void*) { return true; }

SoundBuffer* HostSoundDevice::CreateBuffer(const SoundBufferDesc& desc) {
    if (faults.failBufferCreation || desc.size != SoundBufferDescSize) return nullptr;
    if (desc.flags & SoundCaps::PrimaryBuffer) {
        // The primary buffer has no data of its own and takes its format later through SetFormat,
        // so a size or format here is refused.
        if (desc.bytes != 0 || desc.format) return nullptr;
        // Left unregistered, so Buffers, Advance and CommitAll pass over it. Its empty data is
        // what other methods test to recognise it.
        return new HostSoundBuffer(*this, desc);
    }
    const SoundFormat* format = desc.format;
    if (!format || format->formatTag != SoundFormatPcm || format->blockAlign == 0) return nullptr;
    if (desc.bytes < MinBufferBytes || desc.bytes > MaxBufferBytes) return nullptr;
    // As DirectSound: 3D control needs a mono buffer.
    if ((desc.flags & SoundCaps::Ctrl3D) && format->channels != 1) return nullptr;
    HostSoundBuffer* buffer = new HostSoundBuffer(*this, desc);
    Register(buffer);
    return buffer;
}

void HostSoundDevice::Register(HostSoundBuffer* buffer) {
    Guard guard(mutex);
    buffers.push_back(buffer);
}

void HostSoundDevice::Unregister(HostSoundBuffer* buffer) {
    Guard guard(mutex);
    // A primary buffer was never registered; nothing matches then and the erase does nothing.
    buffers.erase(std::remove(buffers.begin(), buffers.end(), buffer), buffers.end());
}

std::vector<HostSoundBuffer*> HostSoundDevice::Buffers() {
    Guard guard(mutex);
    return buffers;
}

int HostSoundDevice::CommitCount() {
    Guard guard(mutex);
    return commits;
}

SoundListenerParams HostSoundDevice::CommittedListener() {
    Guard guard(mutex);
    return committedListener;
}

SoundListenerParams HostSoundDevice::PendingListener() {
    Guard guard(mutex);
    return pendingListener;
}

void HostSoundDevice::CommitAll() {
    Guard guard(mutex);
    // One lock covers the whole loop and the listener, so a reader sees either none or all of the
    // commit.
    for (HostSoundBuffer* buffer : buffers) buffer->committed3D = buffer->pending3D;
    committedListener = pendingListener;
    ++commits;
}

void HostSoundDevice::Advance(uint32_t mixFrames) {
    Guard guard(mutex);
    std::vector<float> mix;
    // Two floats per frame, left then right, zeroed because each buffer adds its samples to them.
    if (capture) mix.assign(static_cast<size_t>(mixFrames) * 2, 0.0f);
    for (HostSoundBuffer* buffer : buffers) buffer->Advance(mixFrames, capture ? &mix : nullptr);
    if (!capture) return;
    for (uint32_t i = 0; i < mixFrames; ++i) {
        // Clamped only after all buffers are summed, so loud buffers can cancel out before the
        // limit applies: 40000 - 10000 stays 30000.
        const auto clamp = [](float v) { return static_cast<int>(std::clamp(v, -32768.0f, 32767.0f)); };
        WriteCaptureFrame(clamp(mix[2 * i]), clamp(mix[2 * i + 1]));
    }
}

bool HostSoundDevice::StartCapture(const std::string& path) {
    Guard guard(mutex);
    // Completes a capture still running before its file handle is replaced.
    StopCapture();
    capture = std::fopen(path.c_str(), "wb");
    if (!capture) return false;
    capturedFrames = 0;
    // Reserves the header with a length of 0; StopCapture rewrites it in place once the frame
    // count is known.
    WriteWavHeader(capture, 0);
    return true;
}

void HostSoundDevice::StopCapture() {
    Guard guard(mutex);
    if (!capture) return;
    std::fseek(capture, 0, SEEK_SET);
    WriteWavHeader(capture, capturedFrames);
    std::fclose(capture);
    capture = nullptr;
}

void HostSoundDevice::WriteCaptureFrame(int left, int right) {
    // The mask keeps the low 16 bits of the two's complement value: -1 is written as FF FF.
    PutLittleEndian(capture, static_cast<uint32_t>(left) & 0xFFFF, 2);
    PutLittleEndian(capture, static_cast<uint32_t>(right) & 0xFFFF, 2);
    ++capturedFrames;
}

HostSoundBuffer::HostSoundBuffer(HostSoundDevice& device, const SoundBufferDesc& desc)
    : device(device),
      flags(desc.flags),
      format(desc.format ? *desc.format : MakePcmFormat(2, HostSoundDevice::MixRate)),
      data(desc.bytes, 0),
      committed3D(Default3DState()),
      pending3D(Default3DState()) {}

HostSoundBuffer::~HostSoundBuffer() { device.Unregister(this); }

bool HostSoundBuffer::Play(bool loop) {
    Guard guard(device.mutex);
    if (data.empty()) return true;  // the primary buffer always mixes
    // The cursor is left alone, so a stopped buffer resumes where it was; a restart needs
    // SetCurrentPosition(0) first.
    playing = true;
    looping = loop;
    return true;
}

bool HostSoundBuffer::Stop() {
    Guard guard(device.mutex);
    playing = false;
    return true;
}

bool HostSoundBuffer::SetCurrentPosition(uint32_t position) {
    Guard guard(device.mutex);
    if (position >= data.size()) return false;
    // Integer division rounds down to a whole frame: byte 7 with a blockAlign of 4 becomes frame
    // 1.
    cursorFrames = position / format.blockAlign;
    return true;
}

bool HostSoundBuffer::GetCurrentPosition(uint32_t& play, uint32_t& write) {
    Guard guard(device.mutex);
    if (data.empty()) return false;
    const uint32_t frames = Size() / format.blockAlign;
    const uint32_t playFrame = static_cast<uint32_t>(cursorFrames);
    play = playFrame * format.blockAlign;
    write = play;
    if (playing) {
        // Converts the lead to this buffer's rate, rounding down: at 22050 Hz, 441 mix frames
        // become 220.
        const uint32_t lead = HostSoundDevice::WriteLeadFrames * format.samplesPerSecond / HostSoundDevice::MixRate;
        // Wraps in frames before converting to bytes: play frame 900 of 1000 with a lead of 220
        // gives write frame 120.
        write = (playFrame + lead) % frames * format.blockAlign;
    }
    return true;
}

bool HostSoundBuffer::SetVolume(int value) {
    Guard guard(device.mutex);
    // Volume can only attenuate: 0 is full level and positive values are refused.
    if (!(flags & SoundCaps::CtrlVolume) || value < SoundVolumeMin || value > 0) return false;
    volume = value;
    return true;
}

bool HostSoundBuffer::GetVolume(int& value) {
    Guard guard(device.mutex);
    if (!(flags & SoundCaps::CtrlVolume)) return false;
    value = volume;
    return true;
}

bool HostSoundBuffer::Lock(uint32_t offset, uint32_t bytes, bool entireBuffer, LockedPieces& pieces) {
    Guard guard(device.mutex);
    // Cleared first, so a failed Lock leaves no stale pointers with the caller.
    pieces = LockedPieces{};
    // One lock at a time: lockedCopy and lockedOffset describe a single range.
    if (locked || data.empty()) return false;
    if (entireBuffer) {
        offset = 0;
        bytes = Size();
    }
    if (offset >= data.size() || bytes == 0 || bytes > data.size()) return false;
    lockedCopy.resize(bytes);
    // A range past the end wraps to the start. In a 1000-byte buffer, offset 900 with 300 bytes
    // gives a first piece of 100 and a second of 200.
    const uint32_t firstBytes = std::min(bytes, Size() - offset);
    std::memcpy(lockedCopy.data(), data.data() + offset, firstBytes);
    std::memcpy(lockedCopy.data() + firstBytes, data.data(), bytes - firstBytes);
    pieces.first = lockedCopy.data();
    pieces.firstBytes = firstBytes;
    if (bytes > firstBytes) {
        pieces.second = lockedCopy.data() + firstBytes;
        pieces.secondBytes = bytes - firstBytes;
    }
    lockedOffset = offset;
    locked = true;
    return true;
}

bool HostSoundBuffer::Unlock(const LockedPieces& pieces) {
    Guard guard(device.mutex);
    // Accepts only the pieces of the current lock, recognised by their first pointer.
    if (!locked || pieces.first != lockedCopy.data()) return false;
    const uint32_t firstBytes = pieces.firstBytes;
    // The caller's writes reach the buffer only here; until then playback goes on reading the old
    // bytes. What lies beyond the first piece goes to the buffer's start, mirroring Lock.
    std::memcpy(data.data() + lockedOffset, lockedCopy.data(), firstBytes);
    std::memcpy(data.data(), lockedCopy.data() + firstBytes, lockedCopy.size() - firstBytes);
    locked = false;
    return true;
}

bool HostSoundBuffer::SetFormat(const SoundFormat& value) {
    Guard guard(device.mutex);
    if (!(flags & SoundCaps::PrimaryBuffer) || value.formatTag != SoundFormatPcm || value.blockAlign == 0) return false;
    format = value;
    return true;
}

Sound3DBuffer* HostSoundBuffer::Query3D() {
    if (HostSoundDevice::faults.fail3DQueries || !(flags & SoundCaps::Ctrl3D) || data.empty()) return nullptr;
    return new HostSound3DBuffer(*this);
}

SoundListener* HostSoundBuffer::QueryListener() {
    // The listener belongs to the device, but it is reached only through a primary buffer created
    // with 3D control.
    if (!(flags & SoundCaps::PrimaryBuffer) || !(flags & SoundCaps::Ctrl3D)) return nullptr;
    return new HostSoundListener(device);
}

float HostSoundBuffer::SampleAt(uint32_t frame, int channel) const {
    // A mono buffer supplies its one channel to both sides of the mix.
    const int source = format.channels == 1 ? 0 : channel;
    const size_t at = static_cast<size_t>(frame) * format.blockAlign + static_cast<size_t>(source) * 2;
    // Joins two bytes, low one first; the cast to int16_t restores the sign, so FF FF reads as -1.
    return static_cast<float>(static_cast<int16_t>(data[at] | (data[at + 1] << 8)));
}

void HostSoundBuffer::Advance(uint32_t mixFrames, std::vector<float>* mix) {
    if (!playing) return;
    const double frames = static_cast<double>(Size() / format.blockAlign);
    // Buffer frames per mix frame: 22050 Hz gives 0.5, so each source frame is heard twice,
    // without interpolation.
    const double step = static_cast<double>(format.samplesPerSecond) / HostSoundDevice::MixRate;
    // With no capture running the samples are not needed, so the cursor moves in a single step.
    if (!mix) {
        cursorFrames += step * mixFrames;
        if (cursorFrames < frames) return;
        if (looping) {
            // One step can span several loops: 2500 in a 1000-frame buffer lands on frame 500.
            cursorFrames = std::fmod(cursorFrames, frames);
        } else {
            playing = false;
            cursorFrames = 0.0;
        }
        return;
    }
    const float gain = VolumeGain(volume);
    // A buffer that does not loop stops inside the block and adds nothing to the remaining frames.
    for (uint32_t i = 0; i < mixFrames && playing; ++i) {
        const uint32_t frame = static_cast<uint32_t>(cursorFrames);
        (*mix)[2 * i] += SampleAt(frame, 0) * gain;
        (*mix)[2 * i + 1] += SampleAt(frame, 1) * gain;
        cursorFrames += step;
        if (cursorFrames < frames) continue;
        if (looping) {
            // Keeps the fraction beyond the end, so the loop does not drift at rates other than
            // the mix rate.
            cursorFrames -= frames;
        } else {
            playing = false;
            cursorFrames = 0.0;
        }
    }
}
