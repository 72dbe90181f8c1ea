/*
 * Measures a run as the clock's distance from a start time fixed in Start, which Update works out
 * afresh until the limit is passed.
 */
#include "game/progress/StopWatch.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Text.h"

void StopWatch::OnEnable() { Instance = this; }

void StopWatch::OnDisable() {
    if (Instance == this) Instance = nullptr;
}

void StopWatch::Start() {
    stopWatchText = gameObject().GetComponentInChildren<engine::Text>();
    // Moving the start back counts the carried time: with 20 s carried, the first frame reads
    // about 20 s.
    startTime = engine().time.Now() - std::chrono::duration_cast<std::chrono::system_clock::duration>(carried);
    timeElapsed_ = carried;
    running = true;
    started = true;
}

void StopWatch::Update() {
    if (!running) return;
    // The limit looks at last frame's value, so one frame may show a time just past the minute.
    if (timeElapsed_ <= std::chrono::seconds(60)) {
        timeElapsed_ = std::chrono::duration_cast<BestTime::Duration>(engine().time.Now() - startTime);
        if (stopWatchText) stopWatchText->text = BestTime::Format(timeElapsed_);
        return;
    }
    running = false;
    // Format drops minutes, so an unclamped 60.010 s would read "00:10".
    timeElapsed_ = BestTime::LIMIT;
    if (stopWatchText) {
        stopWatchText->text = "59:999";
        stopWatchText->color = {1, 0, 0, 1};
    }
}
