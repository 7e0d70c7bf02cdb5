#pragma once

// The steps of one frame, in the order RunFrame calls them. The game's steps go to the screens,
// the render device and the input devices; tests substitute their own.
class FrameSteps {
public:
    virtual ~FrameSteps() = default;

    virtual void PreFrame() = 0;
    // False while the device is lost, being reset, or a scene is still open.
    virtual bool BeginFrame(float dt) = 0;
    virtual void Draw() = 0;
    // The full-screen 2D projection and the mouse cursor sprite.
    virtual void DrawCursor() = 0;
    virtual void EndScene() = 0;
    virtual void PollInput(float dt) = 0;
    // Returns false when the screen stack is empty and the program ends.
    virtual bool Tick(float dt) = 0;
    virtual void ClearTypedCharacters() = 0;
    virtual void Present() = 0;
};

// Runs one frame: draw what the last update left, read input, update, present. When the device
// cannot begin a frame only the update runs: no drawing, no input poll, typed characters kept for
// the next frame, nothing presented. Returns Tick's answer.
bool RunFrame(FrameSteps& steps, float dt);

// The game's own frame steps.
FrameSteps& GameFrameSteps();
