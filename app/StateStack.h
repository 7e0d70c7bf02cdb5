#pragma once

#include <list>
#include <string>

class GameState;

// The stack of screens, top first. Only the top screen is updated and drawn. Popped screens wait
// in a pending list and are deleted at the end of the tick, so a screen may pop itself from inside
// its own Update. The stack also applies the console switches to the frame. The game has one,
// StateStack::Get(); tests make their own.
class StateStack {
public:
    // Time a freshly pushed screen gets in its first update.
    static constexpr float FirstUpdateTime = 0.001f;
    // Longest frame time a screen is ever given.
    static constexpr float MaximumFrameTime = 0.25f;

    struct StateStatistic {
        std::string name;
        int frames;
        float seconds;
    };

    static StateStack& Get();

    StateStack() = default;
    ~StateStack();
    StateStack(const StateStack&) = delete;
    StateStack& operator=(const StateStack&) = delete;

    // A null screen is ignored. Leave on the old top, Enter on the new one.
    void Push(GameState* state);
    // Leave on the top, which then waits for deletion; the uncovered screen gets no Enter.
    void Pop();
    void Replace(GameState* state);
    // Pops every screen and stops collecting statistics; the popped screens stay pending.
    void Clear();
    void Shutdown();
    void DeletePending();

    void PreFrame();
    void Draw();
    // Returns false when the stack was empty: the program ends.
    bool Tick(float dt);

    void NotifyGraphicsSettingsChanged();
    std::string CurrentName() const;
    bool IsEmpty() const { return states.empty(); }

    // The clamped frame time of the last regular tick.
    float LastFrameTime() const { return lastFrameTime; }
    const std::list<StateStatistic>& Statistics() const { return statistics; }

private:
    void CountStatistics(float dt);

    std::list<GameState*> states;   // top at the front; owned
    std::list<GameState*> pending;  // popped, oldest first; owned
    std::list<StateStatistic> statistics;
    bool statisticsStopped = false;
    bool justPushed = false;
    float lastFrameTime = 0.0f;
};
