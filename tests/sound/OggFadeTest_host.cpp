#include "sound/HostSoundDevice.h"
#include "sound/OggControllers.h"
#include "sound/SoundItem.h"
#include "sound/StreamRing.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A controller driven by hand over a 2D buffer that starts at -200; its decoder is not open, so
// it streams silence (what an instance whose file went missing plays).
class OggFadeTest : public testing::Test {
protected:
    void SetUp() override {
        buffer.reset(device.CreateBuffer(desc));
        buffer->SetVolume(-200);
        item.buffer = buffer.get();
        item.total = item.remaining = 1000;
        item.firstFill = true;
        item.playing = true;
    }
    int Volume() { return static_cast<HostSoundBuffer*>(buffer.get())->Volume(); }

    HostSoundDevice device;
    SoundFormat format = MakePcmFormat(1, 44100);
    SoundBufferDesc desc{SoundBufferDescSize, SoundCaps::CtrlVolume, StreamRingBytes, &format,
                         Sound3DAlgorithm::Default};
    std::unique_ptr<SoundBuffer> buffer;
    SoundItem item;
};

TEST_F(OggFadeTest, MusicFallsLinearlyFromItsStartingVolumeToMinus30DbInTwoSeconds) {
    OggMusicController music;
    item.controller = &music;
    music.Update(item, 0.0f);  // the first fill reads the starting volume
    music.StartFadeOut();
    EXPECT_TRUE(music.IsAutoFree());
    struct Step {
        float dt;
        int volume;
        bool alive;
    };
    const Step steps[] = {{0.5f, -900, true}, {0.5f, -1600, true}, {0.9f, -2860, true}, {0.2f, -3000, false}};
    for (const Step& step : steps) {
        music.Update(item, step.dt);
        EXPECT_EQ(Volume(), step.volume);
        EXPECT_EQ(!music.IsFinished(), step.alive);
    }

    // A second fade starts over from the starting volume, not from where the first one got to.
    music.alive = true;
    music.StartFadeOut();
    music.Update(item, 1.0f);
    EXPECT_EQ(Volume(), -1600);
}

TEST_F(OggFadeTest, EffectsFadeFromFullVolumeInAFifthOfASecond) {
    OggEffectController effect;
    item.controller = &effect;
    effect.Update(item, 0.0f);
    EXPECT_FALSE(effect.IsAutoFree());
    effect.StartFadeOut();
    effect.Update(item, 0.1f);
    EXPECT_EQ(Volume(), -1500) << "effects do not read the buffer's volume";
    effect.Update(item, 0.1f);
    EXPECT_TRUE(effect.IsFinished());
    EXPECT_TRUE(effect.IsAutoFree());
}

}  // namespace
