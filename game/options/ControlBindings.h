// ControlBindings: the player's own keys and gamepad buttons for the rebindable controls. Each one
// a player picks replaces that control's defaults on that device and is kept in the options store
// under "bind.<control>.key" or "bind.<control>.pad"; a key that already plays another control is
// refused, so no press ever does two things by surprise.
#pragma once

#include <string>

#include "engine/input/Input.h"

namespace engine {
class Log;
class SettingsStore;
}  // namespace engine

namespace Platformer::Options {

enum class Device { KEYBOARD, GAMEPAD };

/// "bind.jump.key", "bind.jump.pad".
std::string BindingKey(const engine::Input& input, engine::Control control, Device device);

/// The names bound to `control` on `device`, the first being the one a menu shows.
std::vector<std::string> BoundNames(const engine::Input& input, engine::Control control, Device device);

/// The other control `name` plays on `device` (menu-only controls aside, except for the keys that open
/// the menus), if any.
bool FindConflict(const engine::Input& input, engine::Control control, Device device, const std::string& name,
                  engine::Control& other);

struct RebindResult {
    bool done = false;
    /// Why it was refused ("'K' is already bound to Cast"), or empty.
    std::string message;
};

/// Binds `name` alone to `control` on `device` and stores it; refused (nothing changes) when it plays
/// another control, when the name is empty or when the control cannot be rebound.
RebindResult Rebind(engine::Input& input, engine::SettingsStore& store, engine::Control control, Device device,
                    const std::string& name);

/// Every rebindable control back to its default keys and buttons, the stored bindings removed.
bool ResetBindings(engine::Input& input, engine::SettingsStore& store);

/// Applies the bindings stored in `store` (start-up). A stored binding that is empty or would play two
/// controls is left out with a warning, and that control keeps its defaults.
void ApplyStoredBindings(engine::Input& input, const engine::SettingsStore& store, engine::Log* log);

/// The label a menu shows for a control: "Jump", "Attack".
std::string ControlLabel(const engine::Input& input, engine::Control control);

}  // namespace Platformer::Options
