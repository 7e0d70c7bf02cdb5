#pragma once

#include "frontend/menu/CMenuWidget.h"
#include "render/Texture.h"

// A picture, or a sequence of pictures played as frames. With pictures, the size given is a scale
// of the first picture; without, it is the rectangle in pixels.
class CSprite : public CMenuWidget {
public:
    CSprite(int group, int id, const std::vector<std::string>& names, float x, float y, float w, float h, bool hidden);

    void Update(float dt) override;
    bool HandleMouse(float mouseX, float mouseY, bool click, int key, bool down) override;
    void Draw() override;
    bool IsHovered() const override { return hover; }
    void SetFrame(int index) override;
    void Animate(bool play, bool loop, float seconds) override;
    const Texture* GetFrames(int index) const override;
    void GetImageSize(float& sx, float& sy) const override {
        sx = scaleX;
        sy = scaleY;
    }

    std::vector<Texture> pictures;
    std::vector<std::string> names;  // as given, relative to the menu folder
    int frame = 0;
    bool playing = false;
    bool looping = false;
    float secondsPerFrame = 0.0f;
    float elapsed = 0.0f;
    float scaleX = 1.0f, scaleY = 1.0f;
    bool hover = false;
};
