#include "game/GameControls.h"

namespace Platformer {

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
    input.DefineControl(RELOAD, "reload");

    input.DefineAxis("Horizontal", LEFT, RIGHT);
    input.DefineAxis("Vertical", DROP, UP);
    input.DefineButton("Jump", JUMP);
    input.DefineButton("Attack", ATTACK);
    input.DefineButton("Cast", CAST);
    input.DefineButton("Drop", DROP);
    input.DefineButton("Menu", MENU);
    input.DefineButton("Submit", SUBMIT);

    for (const char* key : {"A", "Left"}) input.BindKey(key, LEFT);
    for (const char* key : {"D", "Right"}) input.BindKey(key, RIGHT);
    for (const char* key : {"Space", "W", "Up"}) input.BindKey(key, JUMP);
    input.BindKey("J", ATTACK);
    input.BindKey("K", CAST);
    for (const char* key : {"S", "Down"}) input.BindKey(key, DROP);
    input.BindKey("Escape", MENU);
    // Menus move with the arrows (and W/S) and confirm with Enter or Space, as players expect.
    for (const char* key : {"W", "Up"}) input.BindKey(key, UP);
    for (const char* key : {"Return", "Keypad Enter", "Space"}) input.BindKey(key, SUBMIT);
    input.BindKey("F3", FPS);
    input.BindKey("F5", RELOAD);

    input.BindPadButton("dpleft", LEFT);
    input.BindPadButton("dpright", RIGHT);
    for (const char* button : {"a", "dpup"}) input.BindPadButton(button, JUMP);
    input.BindPadButton("x", ATTACK);
    input.BindPadButton("y", CAST);
    for (const char* button : {"dpdown", "leftshoulder", "rightshoulder"}) input.BindPadButton(button, DROP);
    input.BindPadButton("start", MENU);
    input.BindPadButton("dpup", UP);
    input.BindPadButton("a", SUBMIT);
    input.BindPadAxis("leftx", LEFT, RIGHT);
}

}  // namespace Platformer
