/*
 * Runs one frame as a fixed series of steps and supplies the game's own version of them. RunFrame
 * sets the order; GameSteps forwards the calls to the state stack, graphics, input devices and
 * text input.
 */
#include "entry/Frame.h"

#include "app/InputMap.h"
#include "app/Keyboard.h"
#include "app/Mouse.h"
#include "app/StateStack.h"
#include "app/TextInput.h"
#include "render/Graphics.h"

bool RunFrame(FrameSteps& steps, float dt) {
    steps.PreFrame();
    if (!steps.BeginFrame(dt)) return steps.Tick(dt);
    steps.Draw();
    steps.DrawCursor();
    steps.EndScene();
    steps.PollInput(dt);
    // The answer is kept until the end, so the frame already drawn is still presented when the
    // last screen leaves.
    const bool running = steps.Tick(dt);
    // Cleared only after Tick, so the screens can read this frame's characters first.
    steps.ClearTypedCharacters();
    steps.Present();
    return running;
}

namespace {

class GameSteps final : public FrameSteps {
public:
    void PreFrame() override { StateStack::Get().PreFrame(); }
    bool BeginFrame(float dt) override { return Graphics::BeginFrame(dt, true, true); }
    void Draw() override { StateStack::Get().Draw(); }
    void DrawCursor() override {
        Graphics::Begin2DFullScreen();
        Mouse::DrawCursor();
    }
    void EndScene() override { Graphics::EndScene(); }
    void PollInput(float dt) override {
        Keyboard::Poll();
        Mouse::Poll();
        InputMap::Get().Poll(dt);
    }
    bool Tick(float dt) override { return StateStack::Get().Tick(dt); }
    void ClearTypedCharacters() override { TextInput::Clear(); }
    void Present() override { Graphics::Present(); }
};

}  // namespace

FrameSteps& GameFrameSteps() {
    static GameSteps steps;
    return steps;
}
