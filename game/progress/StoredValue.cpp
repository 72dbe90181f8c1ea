/*
 * Reads a number from the settings store and passes it on only when it lies within the caller's
 * range. Otherwise the caller gets its fallback, with a warning if a stored value was refused.
 */
#include "game/progress/StoredValue.h"

#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"

namespace StoredValue {

namespace {

template <class T>
T Checked(engine::Log& log, const std::string& key, T value, T fallback, T min, T max) {
    // Both ends belong to the range: with 1 to 10, 10 is kept and 11 is refused.
    if (value >= min && value <= max) return value;
    std::ostringstream text;
    text << "store: '" << key << "' holds " << value << ", outside " << min << " to " << max << "; playing with " << fallback;
    log.Warning(text.str());
    return fallback;
}

}  // namespace

int Int(const engine::SettingsStore& store, engine::Log& log, const std::string& key, int fallback, int min, int max) {
    // An absent key leaves before Checked, so a value never saved causes no warning.
    if (!store.HasKey(key)) return fallback;
    return Checked(log, key, store.GetInt(key, fallback), fallback, min, max);
}

float Float(const engine::SettingsStore& store, engine::Log& log, const std::string& key, float fallback, float min, float max) {
    if (!store.HasKey(key)) return fallback;
    const float value = store.GetFloat(key, fallback);
    // NaN compares false both ways, so Checked sends it back to the fallback as well.
    return Checked(log, key, value, fallback, min, max);
}

}  // namespace StoredValue
