/*
 * Reads the options from the settings store with a check on each value, and writes them back as
 * one group. Load passes every key through a Reader method that returns the stored value if it is
 * acceptable and a default if not. It then settles the pairs, as a window size or position counts
 * only when both halves are present. Save writes the same keys in the form those methods accept.
 */
#include "game/options/GameOptions.h"

#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace Platformer::Options {

namespace {

// Reads that tell a stored value of the wrong kind apart from a missing key (both give the fallback
// of SettingsStore), so that only a value someone wrote badly is reported.
class Reader {
public:
    Reader(const engine::SettingsStore& store, engine::Log* log) : store(store), log(log) {}

    float Volume(const char* key, float fallback) {
        if (!store.HasKey(key)) return fallback;
        // NaN marks a value that could not be read as a number. It fails both comparisons, so the
        // negated range test catches it; written as `v < 0 || v > 1` the test would let it
        // through.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        const float v = store.GetFloat(key, nan);
        if (!(v >= 0.0f && v <= 1.0f)) return Bad(key, fallback, "a volume from 0 to 1");
        return v;
    }

    bool Flag(const char* key, bool fallback) {
        if (!store.HasKey(key)) return fallback;
        // A value of the wrong kind reads as -1, which is neither flag value and so is reported.
        const int v = store.GetInt(key, -1);
        if (v != 0 && v != 1) return Bad(key, fallback, "0 or 1");
        return v == 1;
    }

    int Scale(const char* key, int fallback) {
        if (!store.HasKey(key)) return fallback;
        // The fallback 0 lies below MIN_WINDOW_SCALE, so a value of the wrong kind fails the range
        // test. This holds only while that minimum stays above 0.
        const int v = store.GetInt(key, 0);
        if (v < GameOptions::MIN_WINDOW_SCALE || v > GameOptions::MAX_WINDOW_SCALE)
            return Bad(key, fallback, "a whole factor the window can take");
        return v;
    }

    // A window size of its own: none (0), or one at least the smallest window and not absurdly large.
    int Size(const char* key, int smallest) {
        if (!store.HasKey(key)) return 0;
        // With `smallest` at 320, 0 and 320 to 16384 pass, while 200 or the fallback -1 is
        // reported and becomes 0.
        const int v = store.GetInt(key, -1);
        if (v != 0 && (v < smallest || v > MAX_WINDOW_SIDE)) return Bad(key, 0, "a window size");
        return v;
    }

    // A desktop coordinate; the window's start checks it is still on a display.
    int Position(const char* key) {
        if (!store.HasKey(key)) return GameOptions::NO_POSITION;
        const int v = store.GetInt(key, GameOptions::NO_POSITION);
        // NO_POSITION lies far outside the desktop range, so it cannot be mistaken for a
        // coordinate, and needs its own exemption because Save writes it as a plain number.
        // Negative values are allowed, since a display may sit left of or above the main one.
        if (v != GameOptions::NO_POSITION && (v < -MAX_DESKTOP || v > MAX_DESKTOP)) return Bad(key, GameOptions::NO_POSITION, "a desktop position");
        return v;
    }

private:
    static constexpr int MAX_WINDOW_SIDE = 16384, MAX_DESKTOP = 65536;

    // Returns the fallback so that a caller can report and leave in one statement. Without a log
    // the value is still replaced, only silently.
    template <class T>
    T Bad(const char* key, T fallback, const char* wanted) {
        if (!log) return fallback;
        std::string text = "options: '";
        text.append(key).append("' is not ").append(wanted).append("; using the default");
        log->Warning(text);
        return fallback;
    }

    const engine::SettingsStore& store;
    engine::Log* log;
};

}  // namespace

GameOptions GameOptions::Load(const engine::SettingsStore& store, engine::Log* log) {
    // An untouched instance supplies the defaults, so they are stated once, in the class.
    const GameOptions d;
    Reader read(store, log);
    GameOptions o;
    o.masterVolume = read.Volume(Keys::MASTER_VOLUME, d.masterVolume);
    o.musicVolume = read.Volume(Keys::MUSIC_VOLUME, d.musicVolume);
    o.effectsVolume = read.Volume(Keys::EFFECTS_VOLUME, d.effectsVolume);
    o.fullscreen = read.Flag(Keys::FULLSCREEN, d.fullscreen);
    o.windowScale = read.Scale(Keys::WINDOW_SCALE, d.windowScale);
    o.vsync = read.Flag(Keys::VSYNC, d.vsync);
    o.screenJolt = read.Flag(Keys::SCREEN_JOLT, d.screenJolt);
    o.showFrameTime = read.Flag(Keys::SHOW_FRAME_TIME, d.showFrameTime);
    o.vibration = read.Flag(Keys::VIBRATION, d.vibration);
    o.windowWidth = read.Size(Keys::WINDOW_WIDTH, 320);
    o.windowHeight = read.Size(Keys::WINDOW_HEIGHT, 180);
    // A stored width of 800 with no height gives 0 for both, which hands the size back to
    // windowScale.
    if ((o.windowWidth == 0) != (o.windowHeight == 0)) o.windowWidth = o.windowHeight = 0;  // half a size is none
    o.windowX = read.Position(Keys::WINDOW_X);
    o.windowY = read.Position(Keys::WINDOW_Y);
    // Likewise, an x of 100 without a y gives NO_POSITION for both.
    if ((o.windowX == NO_POSITION) != (o.windowY == NO_POSITION)) o.windowX = o.windowY = NO_POSITION;
    return o;
}

bool GameOptions::Save(engine::SettingsStore& store) const {
    engine::SettingsStore::Transaction group(store);
    // The chain stops at the first failed write, and Commit is then not reached. The flags are
    // stored as 0 or 1, as Flag expects.
    bool ok = store.SetFloat(Keys::MASTER_VOLUME, masterVolume) && store.SetFloat(Keys::MUSIC_VOLUME, musicVolume) &&
              store.SetFloat(Keys::EFFECTS_VOLUME, effectsVolume) && store.SetInt(Keys::FULLSCREEN, fullscreen) &&
              store.SetInt(Keys::WINDOW_SCALE, windowScale) && store.SetInt(Keys::VSYNC, vsync) &&
              store.SetInt(Keys::SCREEN_JOLT, screenJolt) && store.SetInt(Keys::SHOW_FRAME_TIME, showFrameTime) &&
              store.SetInt(Keys::VIBRATION, vibration) && store.SetInt(Keys::WINDOW_WIDTH, windowWidth) &&
              store.SetInt(Keys::WINDOW_HEIGHT, windowHeight) && store.SetInt(Keys::WINDOW_X, windowX) &&
              store.SetInt(Keys::WINDOW_Y, windowY);
    return ok && group.Commit();
}

}  // namespace Platformer::Options
