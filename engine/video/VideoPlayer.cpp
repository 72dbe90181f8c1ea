/*
 * Plays a video by advancing a clock in Update and converting the decoded frames that have come
 * due. Play resets the state and opens the decoder; one decoded frame at most waits for its time.
 * The stream's end, a skip and an error all lead to Finish, which raises the event, while Stop and
 * disabling end playback silently.
 */
#include "engine/video/VideoPlayer.h"

#include <optional>

#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

void VideoPlayer::Describe(TypeBuilder<VideoPlayer>& t) {
    t.Field("url", &VideoPlayer::url)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("skipOnInput", &VideoPlayer::skipOnInput)
        .Field("useUnscaledTime", &VideoPlayer::useUnscaledTime)
        .Field("endReached", &VideoPlayer::endReached)
        .Method("Play", &VideoPlayer::Play)
        .Method("Stop", &VideoPlayer::Stop)
        .Method("Skip", &VideoPlayer::Skip);
}

// Defined here because the unique_ptr needs the complete VideoDecoder, which the header only
// declares.
VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::AddEndReachedListener(std::function<void(VideoPlayer&)> listener, Component* owner) {
    // The flag tells a listener that had no owner from one whose owner is gone, as the Ref is
    // empty in both cases.
    listeners.push_back({std::move(listener), Ref<Component>(owner), owner != nullptr});
}

double VideoPlayer::length() const { return decoder ? decoder->duration() : 0; }

void VideoPlayer::Start() {
    if (playOnAwake && !playing) Play();
}

// The version is not reset, so a drawer that remembers the previous video's number still notices
// the new first frame.
void VideoPlayer::Play() {
    decoder.reset();
    rgba.clear();
    frameWidth = frameHeight = 0;
    clock = pendingPts = lastPts = 0;
    havePending = streamEnded = failed = false;
    decoded = 0;
    playing = true;
    try {
        if (url.empty()) throw VideoError("video: " + gameObject().name() + " has no video to play");
        std::optional<AssetFile> file;
        try {
            // The result is unused: resolving first gives a bad path its own message, apart from a
            // file that fails to open.
            engine().assets.Resolve(url);
        } catch (const std::exception& e) {
            throw VideoError(std::string("video: ") + e.what());
        }
        try {
            file.emplace(engine().assets.Open(url));
        } catch (const std::exception& e) {
            // The reader's message starts with the asset path already.
            throw VideoError("video: '" + url + "': cannot open the file (" + e.what() + ")");
        }
        decoder = std::make_unique<VideoDecoder>(std::move(*file));
    } catch (const VideoError& e) {
        // Raised at the next update, once whoever listens has had its first frame.
        log().Error(std::string(e.what()) + "; skipping it");
        failed = true;
    }
}

void VideoPlayer::Stop() {
    playing = false;
    decoder.reset();
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::Skip() {
    if (playing) Finish();
}

bool VideoPlayer::InputWantsSkip() const {
    const Input& input = engine().input;
    if (input.anyPressDown() || input.AnyControlDown()) return true;
    for (const PointerInput& p : input.Pointers())
        if (p.down) return true;
    return false;
}

void VideoPlayer::Update() {
    if (!playing) return;
    // After a failed Play there is no decoder, so this must return before the loop below.
    if (failed || (skipOnInput && InputWantsSkip())) {
        Finish();
        return;
    }
    // With frames at 0, 0.033, 0.067 and 0.1 s and the clock at 0.07, the loop converts three,
    // leaving the third in rgba, and keeps the fourth pending.
    clock += useUnscaledTime ? Behaviour::time().unscaledDeltaTime() : Behaviour::time().deltaTime();
    try {
        // Show every frame that is due; a frame waits in `pendingPts` until its time comes.
        while (!streamEnded) {
            if (!havePending) {
                if (!decoder->Next(pendingPts)) {
                    streamEnded = true;
                    break;
                }
                havePending = true;
                ++decoded;
            }
            // The player's very first frame is shown even if its time has not come, since version
            // is still 0.
            if (pendingPts > clock && version > 0) break;
            decoder->ConvertTo(rgba);
            frameWidth = decoder->width();
            frameHeight = decoder->height();
            // The end is measured from here: a last frame at 4.96 s lasting 0.04 s finishes the
            // video at about 5 s.
            lastPts = pendingPts;
            havePending = false;
            ++version;
        }
    } catch (const VideoError& e) {
        log().Error(std::string(e.what()) + "; skipping the rest");
        Finish();
        return;
    }
    // The last frame stays on screen for its own duration before the end is reached.
    if (streamEnded && clock >= lastPts + decoder->frameDuration()) Finish();
}

void VideoPlayer::Finish() {
    // Cleared before the callbacks run, so a Skip from one of them does nothing and a Play from
    // one starts afresh.
    playing = false;
    decoder.reset();
    // A callback may destroy this player; the Ref then turns false and the loops stop.
    Ref<VideoPlayer> self(this);
    for (size_t i = 0; i < endReached.size() && self; ++i) {
        const std::string why = endReached[i].Invoke();
        if (!why.empty()) log().Warning("video: " + gameObject().name() + ": cannot call '" + endReached[i].method + "': " + why);
    }
    // Iterates over a copy because a listener may add others, which would invalidate iterators;
    // those added wait for the next end.
    auto copy = listeners;
    for (Listener& l : copy) {
        if (!self) return;
        if (!l.owned || l.owner) l.call(*this);
    }
}

}  // namespace engine
