/*
 * Keeps the screens in a list with the top at the front and runs each frame on that one alone.
 * Tick bounds the frame time, updates the top screen, counts its statistics and last of all
 * deletes what was popped, since a screen may leave the stack while its own Update is still
 * running. PreFrame and Draw hold RenderLock while the top screen works.
 */
#include "app/StateStack.h"

#include "app/DebugPane.h"
#include "app/GameState.h"
#include "core/ScopedLock.h"
#include "render/Graphics.h"

StateStack& StateStack::Get() {
    static StateStack stack;
    return stack;
}

StateStack::~StateStack() { Shutdown(); }

void StateStack::Push(GameState* state) {
    if (!state) return;
    if (!states.empty()) states.front()->Leave();
    states.push_front(state);
    state->Enter();
    // Makes the next Tick take the short first-update path, so the time spent in Enter does not
    // reach the screen as one long step.
    justPushed = true;
}

void StateStack::Pop() {
    if (states.empty()) return;
    GameState* top = states.front();
    top->Leave();
    pending.push_back(top);
    states.pop_front();
}

// A null screen still pops everything, and since Push ignores it the next Tick finds the stack
// empty and returns false.
void StateStack::Replace(GameState* state) {
    while (!states.empty()) Pop();
    Push(state);
}

void StateStack::Clear() {
    while (!states.empty()) Pop();
    statisticsStopped = true;
}

void StateStack::Shutdown() {
    // Clear only moves the screens to the pending list, so the deletion has to follow it. A second
    // call finds both lists empty and does nothing.
    Clear();
    DeletePending();
}

void StateStack::DeletePending() {
    // A screen's destructor may push or pop again, so take the list apart one entry at a time.
    while (!pending.empty()) {
        GameState* state = pending.front();
        pending.pop_front();
        delete state;
    }
}

void StateStack::PreFrame() {
    ScopedLock lock(RenderLock);
    if (DebugPane::IsOn(DebugPaneState::Draw) && !states.empty()) states.front()->PreFrame();
}

void StateStack::Draw() {
    ScopedLock lock(RenderLock);
    const bool wireframe = DebugPane::IsOn(DebugPaneState::Wireframe);
    if (wireframe) {
        Graphics::Clear(0x00000000, true, false, false);
        Graphics::SetRenderFlag(RenderFlag::Wireframe, true);
    }
    if (DebugPane::IsOn(DebugPaneState::Draw) && !states.empty()) states.front()->Draw();
    // Switched off before the console draws, so that its text and panes are not drawn as
    // wireframe.
    if (wireframe) Graphics::SetRenderFlag(RenderFlag::Wireframe, false);
    if (DebugPane* console = DebugPane::Instance()) console->Draw();
}

bool StateStack::Tick(float dt) {
    if (states.empty()) {
        DeletePending();
        return false;
    }
    if (dt > MaximumFrameTime) dt = MaximumFrameTime;

    if (justPushed) {
        // A fresh screen's first update ignores the switches and counts no statistics.
        justPushed = false;
        states.front()->Update(FirstUpdateTime);
        DeletePending();
        return true;
    }

    lastFrameTime = dt;
    DebugPane* console = DebugPane::Instance();
    if (console) console->Update(dt);

    // With Time off the screen is still updated, by 0 seconds. A dt of 0.02 becomes 0.08 with
    // Fast, 0.005 with Slow and 0.02 again with both.
    float screenTime = DebugPane::IsOn(DebugPaneState::Time) ? dt : 0.0f;
    if (DebugPane::IsOn(DebugPaneState::Fast)) screenTime *= 4.0f;
    if (DebugPane::IsOn(DebugPaneState::Slow)) screenTime *= 0.25f;
    if (DebugPane::IsOn(DebugPaneState::Update) && !states.empty()) states.front()->Update(screenTime);

    // Counts real frame time, not the scaled screen time, for whichever screen is on top after the
    // update.
    CountStatistics(dt);
    DeletePending();
    return true;
}

void StateStack::CountStatistics(float dt) {
    if (statisticsStopped || states.empty()) return;
    const std::string name = states.front()->GetName();
    for (StateStatistic& statistic : statistics) {
        if (statistic.name == name) {
            ++statistic.frames;
            statistic.seconds += dt;
            return;
        }
    }
    statistics.push_back({name, 1, dt});
}

void StateStack::NotifyGraphicsSettingsChanged() {
    for (GameState* state : states) state->OnGraphicsSettingsChanged();
}

std::string StateStack::CurrentName() const { return states.empty() ? "none" : states.front()->GetName(); }
