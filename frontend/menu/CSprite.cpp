/*
 * Shows one picture of a list and steps through the list while playing. The constructor loads the
 * pictures and turns the given scale into a pixel rectangle, which the hit test and the drawing
 * centre then use. Animate starts or stops the run and Update advances it.
 */
#include "frontend/menu/CSprite.h"

#include "frontend/InterfaceMetrics.h"
#include "render/Draw.h"

#include <cmath>

namespace {

constexpr PackedColor OpaqueWhite = 0xFFFFFFFF;

std::string MenuPicturePath(const std::string& name) { return "data\\menu\\" + name; }

}  // namespace

CSprite::CSprite(int group, int id, const std::vector<std::string>& names, float x, float y, float w, float h,
                 bool hidden)
    : CMenuWidget(group, id, x, y, w, h, hidden), pictures(names.size()), names(names) {
    type = WidgetSprite;
    for (std::size_t i = 0; i < names.size(); ++i) pictures[i].LoadInterface(MenuPicturePath(names[i]));
    // Without pictures w and h stay pixels, and the rectangle still takes clicks although Draw
    // shows nothing.
    if (names.empty()) return;
    scaleX = w;
    scaleY = h;
    int width = 0, height = 0;
    InterfacePictureSize(MenuPicturePath(names.front()), width, height);
    // A 64 by 32 picture with scales of 0.5 gets a rectangle of 32 by 16.
    SetSize(static_cast<float>(width) * scaleX, static_cast<float>(height) * scaleY);
}

void CSprite::Update(float dt) {
    if (!playing) return;
    elapsed += dt;
    if (elapsed <= secondsPerFrame) return;
    // Time beyond the frame's length is dropped, so one update advances at most one picture
    // however large dt is.
    elapsed = 0.0f;
    if (++frame < static_cast<int>(pictures.size())) return;
    frame = 0;
    // A run that does not loop ends back on the first picture, not the last.
    playing = looping;
}

bool CSprite::HandleMouse(float mouseX, float mouseY, bool click, int, bool) {
    hover = Contains(mouseX, mouseY);
    return click && hover;
}

void CSprite::Draw() {
    if (pictures.empty()) return;
    Draw::SpriteColored(x + w / 2.0f, y + h / 2.0f, 0.0f, scaleX, scaleY, pictures[static_cast<std::size_t>(frame)],
                        OpaqueWhite, OpaqueWhite, OpaqueWhite, OpaqueWhite);
}

void CSprite::SetFrame(int index) {
    // An index out of range is ignored, which keeps frame valid for the lookup in Draw.
    if (index >= 0 && index < static_cast<int>(pictures.size())) frame = index;
}

void CSprite::Animate(bool play, bool loop, float seconds) {
    playing = play;
    looping = loop;
    secondsPerFrame = std::fabs(seconds);
    frame = 0;
    elapsed = 0.0f;
}

const Texture* CSprite::GetFrames(int index) const {
    return index >= 0 && index < static_cast<int>(pictures.size()) ? &pictures.front() : nullptr;
}
