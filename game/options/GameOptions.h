// GameOptions: the player's choices that are not progress (sound levels, window, screen jolt, the
// frame-time readout, gamepad vibration, where the window was), read from and written to the options store under keys of
// their own. A value that is missing, of another kind or out of range reads as its default.
#pragma once

namespace engine {
class SettingsStore;
class Log;
}  // namespace engine

namespace Platformer::Options {

namespace Keys {
inline constexpr const char* MASTER_VOLUME = "masterVolume";
inline constexpr const char* MUSIC_VOLUME = "musicVolume";
inline constexpr const char* EFFECTS_VOLUME = "effectsVolume";
inline constexpr const char* FULLSCREEN = "fullscreen";
inline constexpr const char* WINDOW_SCALE = "windowScale";
inline constexpr const char* VSYNC = "vsync";
inline constexpr const char* SCREEN_JOLT = "screenJolt";
inline constexpr const char* SHOW_FRAME_TIME = "showFrameTime";
inline constexpr const char* VIBRATION = "vibration";
inline constexpr const char* WINDOW_WIDTH = "windowWidth";
inline constexpr const char* WINDOW_HEIGHT = "windowHeight";
inline constexpr const char* WINDOW_X = "windowX";
inline constexpr const char* WINDOW_Y = "windowY";
}  // namespace Keys

struct GameOptions {
    /// Whole factors of the 320x180 world picture a window may be sized to.
    static constexpr int MIN_WINDOW_SCALE = 1, MAX_WINDOW_SCALE = 6;

    float masterVolume = 1.0f;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    bool fullscreen = false;
    int windowScale = 4;  // 1280x720
    bool vsync = true;
    bool screenJolt = true;
    bool showFrameTime = false;
    bool vibration = true;
    /// The window's own size when the player sized it by hand; 0 for the size of `windowScale`.
    int windowWidth = 0, windowHeight = 0;
    /// Where the window was last (its top left on the desktop); NO_POSITION to let the system centre it.
    static constexpr int NO_POSITION = -1000000;
    int windowX = NO_POSITION, windowY = NO_POSITION;

    /// The stored options; each bad value is named in a warning on `log` and replaced by its default.
    static GameOptions Load(const engine::SettingsStore& store, engine::Log* log = nullptr);
    /// Writes every option in one transaction; false when it could not be saved (the store warned).
    bool Save(engine::SettingsStore& store) const;

    bool operator==(const GameOptions&) const = default;
};

}  // namespace Platformer::Options
