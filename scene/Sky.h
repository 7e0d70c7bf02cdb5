#pragma once

#include "model/Model.h"
#include "render/ShaderProgram.h"
#include "render/Texture.h"

#include <cstdint>

class SceneLighting;

// Which cloud program the sky draws with.
enum class CloudChoice { Full, Partial, Simple };

// The background of every scene pass: a dome coloured by the day's apex and horizon colours, and
// over it a cloud dome whose program scrolls the clouds with the sky's own time. Drawn around the
// camera without its translation and without depth, so everything drawn after it lies in front.
class Sky {
public:
    explicit Sky(SceneLighting* lighting);
    // Members go in reverse order of loading.
    ~Sky() = default;
    Sky(const Sky&) = delete;
    Sky& operator=(const Sky&) = delete;

    void Advance(float dt) { time += dt * 0.15f; }
    // Leaves depth test and depth write off.
    void Draw();
    // The cloud setting 0 asks for the simple clouds; otherwise the best program that loaded.
    static CloudChoice ChooseClouds(uint32_t cloudSetting, bool fullLoaded, bool partialLoaded);

    Texture simpleCloudTexture;
    Model cloudDome;
    float time = 0.0f;
    ShaderProgram fullClouds;
    ShaderProgram partialClouds;
    ShaderProgram simpleClouds;
    ShaderProgram background;
    Model backgroundDome;
    SceneLighting* lighting;

private:
    void BindClouds();
};
