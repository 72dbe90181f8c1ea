/*
 * Exercises Input with no device behind it: controls are declared by number and name, grouped into
 * axes and buttons, and pressed directly. Both tests start from the same declared set, which gives
 * the refusal cases names and numbers to clash with. BeginFrame separates the frames: it ends the
 * "went down this frame" answers but leaves held controls held.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/input/Input.h"

using namespace engine;

namespace {

constexpr Control BACK{0}, FORTH{1}, FIRE{2};

// Three declared controls, one axis over two of them and a button on the third.
Input Declared() {
    Input input;
    input.DefineControl(BACK, "back");
    input.DefineControl(FORTH, "forth");
    input.DefineControl(FIRE, "fire");
    // Comes after the controls, since an axis over an undeclared control throws. The first control
    // counts -1 and the second +1.
    input.DefineAxis("Along", BACK, FORTH);
    input.DefineButton("Fire", FIRE);
    return input;
}

}  // namespace

TEST(Input, NamedAxesAndButtonsReadTheirDeclaredControls) {
    Input input = Declared();
    Control parsed{};
    ASSERT_TRUE(input.ParseControl("forth", parsed));
    EXPECT_EQ(parsed, FORTH);
    EXPECT_FALSE(input.ParseControl("jump", parsed));
    EXPECT_EQ(input.ControlName(FIRE), "fire");

    input.Press(FORTH);
    EXPECT_EQ(input.GetAxisRaw("Along"), 1);
    EXPECT_EQ(input.GetAxisDown("Along"), 1);
    EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0) << "an axis the game did not declare reads 0";
    input.BeginFrame();
    input.Press(BACK);
    EXPECT_EQ(input.GetAxisRaw("Along"), 0) << "both sides held";
    // FORTH went down before BeginFrame, so it adds nothing here: 0 - 1 = -1, while the raw axis
    // above gives 1 - 1 = 0.
    EXPECT_EQ(input.GetAxisDown("Along"), -1) << "only the side that went down this frame";
    EXPECT_TRUE(input.AnyControlDown());
    input.BeginFrame();
    EXPECT_FALSE(input.AnyControlDown());

    input.Press(FIRE);
    EXPECT_TRUE(input.GetButton("Fire"));
    EXPECT_TRUE(input.GetButtonDown("Fire"));
    EXPECT_FALSE(input.GetButton("Jump"));
    // No BeginFrame since the press: a press and a release in one frame are both seen.
    input.Release(FIRE);
    EXPECT_TRUE(input.GetButtonUp("Fire"));
}

TEST(Input, MistakesInTheDeclarationsAreRefused) {
    const struct {
        const char* what;
        std::function<void(Input&)> declare;
    } cases[] = {
        {"a number past the last", [](Input& in) { in.DefineControl(Control{Input::MAX_CONTROLS}, "x"); }},
        {"a negative number", [](Input& in) { in.DefineControl(Control{-1}, "x"); }},
        {"a number taken", [](Input& in) { in.DefineControl(FIRE, "shoot"); }},
        {"a name taken", [](Input& in) { in.DefineControl(Control{5}, "fire"); }},
        {"no name", [](Input& in) { in.DefineControl(Control{5}, ""); }},
        {"an axis over an undeclared control", [](Input& in) { in.DefineAxis("Up", FIRE, Control{7}); }},
        {"an axis name taken", [](Input& in) { in.DefineAxis("Along", FORTH, BACK); }},
        {"a button name taken", [](Input& in) { in.DefineButton("Fire", BACK); }},
        {"a key for an undeclared control", [](Input& in) { in.BindKey("Q", Control{9}); }},
        {"a gamepad axis for an undeclared control", [](Input& in) { in.BindPadAxis("lefty", Control{9}, BACK); }},
    };
    // Each case gets its own Input, so one refusal cannot influence the next. MAX_CONTROLS itself
    // is already out of range; the highest number allowed is one less.
    for (const auto& c : cases) {
        Input input = Declared();
        EXPECT_THROW(c.declare(input), std::invalid_argument) << c.what;
        // A refused declaration must not leave a control behind: the count stays at the three from
        // Declared.
        EXPECT_EQ(input.controls().size(), 3u) << c.what;
    }
}
