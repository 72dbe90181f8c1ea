/*
 * Declares the game's controls on the input system and binds their default keys and gamepad
 * buttons. One table holds the defaults; the two lookups read it, and DefineGameControls feeds
 * their results to the input. Names, axes and buttons are declared first, then the bindings are
 * made.
 */
#include "game/GameControls.h"

#include <initializer_list>

namespace Platformer {

namespace {

// The lists do not own their strings' arrays; those last because the table is static and
// brace-initialised. Filling such a struct by later assignment would leave them dangling.
struct DefaultBinding {
    engine::Control control;
    std::initializer_list<const char*> keys, padButtons;
};

// Menus move with the arrows (and W/S) and confirm with Enter or Space, as players expect.
const DefaultBinding DEFAULTS[] = {
    {Controls::LEFT, {"A", "Left"}, {"dpleft"}},
    {Controls::RIGHT, {"D", "Right"}, {"dpright"}},
    {Controls::JUMP, {"Space", "W", "Up"}, {"a", "dpup"}},
    {Controls::ATTACK, {"J"}, {"x"}},
    {Controls::CAST, {"K"}, {"y"}},
    {Controls::DROP, {"S", "Down"}, {"dpdown", "leftshoulder", "rightshoulder"}},
    {Controls::MENU, {"Escape"}, {"start"}},
    {Controls::UP, {"W", "Up"}, {"dpup"}},
    {Controls::SUBMIT, {"Return", "Keypad Enter", "Space"}, {"a"}},
    {Controls::FPS, {"F3"}, {}},
    {Controls::OPTIONS, {"P"}, {"back"}},
    {Controls::RELOAD, {"F5"}, {}},
    {Controls::BACK, {"AC Back"}, {}},
};

}  // namespace

// Returns copies in table order, e.g. Space, W, Up for JUMP; a control without a row gets an empty
// list, which binds nothing.
std::vector<std::string> DefaultKeys(engine::Control control) {
    for (const DefaultBinding& d : DEFAULTS)
        if (d.control == control) return {d.keys.begin(), d.keys.end()};
    return {};
}

std::vector<std::string> DefaultPadButtons(engine::Control control) {
    for (const DefaultBinding& d : DEFAULTS)
        if (d.control == control) return {d.padButtons.begin(), d.padButtons.end()};
    return {};
}

void DefineGameControls(engine::Input& input) {
    using namespace Controls;
    input.DefineControl(LEFT, "left");
    input.DefineControl(RIGHT, "right");
    input.DefineControl(JUMP, "jump");
    input.DefineControl(ATTACK, "attack");
    input.DefineControl(CAST, "cast");
    input.DefineControl(DROP, "drop");
    input.DefineControl(MENU, "menu");
    input.DefineControl(UP, "up");
    input.DefineControl(SUBMIT, "submit");
    input.DefineControl(FPS, "fps");
    input.DefineControl(OPTIONS, "options");
    input.DefineControl(RELOAD, "reload");
    input.DefineControl(BACK, "back");

    input.DefineAxis("Horizontal", LEFT, RIGHT);
    // No separate down control exists, so S and Down serve both dropping and moving the focus
    // down.
    input.DefineAxis("Vertical", DROP, UP);
    input.DefineButton("Jump", JUMP);
    input.DefineButton("Attack", ATTACK);
    input.DefineButton("Cast", CAST);
    input.DefineButton("Drop", DROP);
    input.DefineButton("Menu", MENU);
    input.DefineButton("Submit", SUBMIT);

    // Walks the controls declared above, so one defined after this loop would miss its defaults. A
    // key listed in several rows is bound to each: Space to JUMP and SUBMIT.
    for (engine::Control control : input.controls()) {
        for (const std::string& key : DefaultKeys(control)) input.BindKey(key, control);
        for (const std::string& button : DefaultPadButtons(control)) input.BindPadButton(button, control);
    }
    // The table holds only keys and buttons, so the stick is bound here, horizontally only.
    input.BindPadAxis("leftx", LEFT, RIGHT);
}

}  // namespace Platformer
