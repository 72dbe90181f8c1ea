// The controls Frostbound is played with: their numbers, their names in input scripts, the axes and
// buttons gameplay and menus read, and the keyboard and gamepad bindings.
#pragma once

#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace Platformer {

namespace Controls {
inline constexpr engine::Control LEFT{0}, RIGHT{1}, JUMP{2}, ATTACK{3}, CAST{4}, DROP{5}, MENU{6};
/// Menus only: focus up (down is DROP) and confirm. Their keys also play in a level (Space jumps).
inline constexpr engine::Control UP{7}, SUBMIT{8};
/// Shows and hides the frame-time readout (F3).
inline constexpr engine::Control FPS{9};
/// Opens the options screen (in a level, the pause).
inline constexpr engine::Control OPTIONS{10};
/// Reads a designer's level (--level) again from disk (F5).
inline constexpr engine::Control RELOAD{11};
/// A phone's back button: pauses a level, goes back one screen in menus, leaves from the main menu.
/// Fixed, so a player who rebinds everything else still has a way to the pause.
inline constexpr engine::Control BACK{12};
}  // namespace Controls

/// The controls a player may rebind, in the order the options list them. The menu-only controls keep
/// their keys: they share them with play on purpose (Space confirms and jumps).
inline constexpr engine::Control REBINDABLE_CONTROLS[] = {Controls::LEFT, Controls::RIGHT, Controls::JUMP,
                                                          Controls::ATTACK, Controls::CAST, Controls::DROP,
                                                          Controls::MENU, Controls::OPTIONS};

/// The default keys (or gamepad buttons) of `control`.
std::vector<std::string> DefaultKeys(engine::Control control);
std::vector<std::string> DefaultPadButtons(engine::Control control);

/// Declares the controls on `input`: names left right jump attack cast drop menu up submit fps options
/// reload back; axes "Horizontal" (left, right) and "Vertical" (drop, up, which move menu focus); buttons "Jump",
/// "Attack", "Cast", "Drop", "Menu" and "Submit" (presses the focused menu control).
void DefineGameControls(engine::Input& input);

}  // namespace Platformer
