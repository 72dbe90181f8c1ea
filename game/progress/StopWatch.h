// StopWatch: the level's run timer. It counts wall-clock time from the level's first frame, so a
// pause or the shop does not stop it, shows it on the HUD, and stops at the one-minute limit.
#pragma once

#include <chrono>

#include "engine/core/Behaviour.h"
#include "game/progress/BestTime.h"

namespace engine {
class Text;
}

class StopWatch : public engine::Behaviour {
public:
    /// The timer of the loaded level, or nothing.
    static inline engine::Ref<StopWatch> Instance;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    /// The run time so far; only the timer writes it.
    BestTime::Duration timeElapsed() const { return timeElapsed_; }
    bool isRunning() const { return running; }
    /// True once the level's first frame has started the timer (it stays true after the limit).
    bool HasStarted() const { return started; }
    /// Before the first frame: start as if `elapsed` had already run (a level read again in place
    /// by a designer goes on with its run time).
    void CarryOn(BestTime::Duration elapsed) { carried = elapsed; }

private:
    std::chrono::system_clock::time_point startTime;
    engine::Ref<engine::Text> stopWatchText;
    BestTime::Duration timeElapsed_{0};
    BestTime::Duration carried{0};
    bool running = false;
    bool started = false;
};
