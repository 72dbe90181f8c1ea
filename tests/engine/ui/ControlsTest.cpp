#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "game/GameControls.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using testing_support::UiWorld;
namespace Controls = Platformer::Controls;

namespace {

// A slider 400×20 at the centre (x 440..840) with a fill area and a fill, as a HUD bar is built.
struct SliderWorld : UiWorld {
    Slider* slider;
    RectTransform* fill;
    SliderWorld() {
        GameObject& root = Element("Bar", {0.5f, 0.5f}, {0, 0}, {400, 20});
        root.GetComponent<Image>()->color = {0, 0, 1, 1};
        GameObject& area = Element("FillArea", {0, 0}, {0, 0}, {0, 0}, &root, false);
        area.GetComponent<RectTransform>()->anchorMax = {1, 1};
        area.GetComponent<RectTransform>()->pivot = {0, 0};
        GameObject& fillObject = Element("Fill", {0, 0}, {0, 0}, {0, 0}, &area);
        fillObject.GetComponent<Image>()->color = Color::red();
        fill = fillObject.GetComponent<RectTransform>();
        fill->pivot = {0, 0};
        fill->anchorMax = {1, 1};
        slider = &root.AddComponent<Slider>();
        slider->fillRect = fill;
        slider->maxValue = 100;
        slider->value = 80;
        Frame();
    }
    /// The first window column (from the left) that is not red, along the slider's middle row.
    int FillEnd() {
        for (int x = 440; x < 840; ++x)
            if (device->At(x, 360).r < 0.5f) return x;
        return 840;
    }
};

}  // namespace

TEST(SliderControl, ValueStaysInRangeAndTheFillShowsIt) {
    SliderWorld w;
    EXPECT_EQ(w.FillEnd(), 440 + 320);
    w.slider->SetMaxValue(120);
    w.slider->SetValue(120);  // what a HUD bar's SetMaxHealth(120) does
    w.Frame();
    EXPECT_FLOAT_EQ(w.slider->value, 120);
    EXPECT_EQ(w.FillEnd(), 840);

    struct Case {
        float set, value;
        int fillEnd;
    };
    for (Case c : {Case{30, 30, 540}, Case{-5, 0, 440}, Case{500, 120, 840}, Case{60, 60, 640}}) {
        w.slider->SetValue(c.set);
        w.Frame();
        EXPECT_FLOAT_EQ(w.slider->value, c.value) << c.set;
        EXPECT_EQ(w.FillEnd(), c.fillEnd) << c.set;
    }
    // Lowering the maximum under the value pulls the value down with it.
    w.slider->SetMaxValue(40);
    EXPECT_FLOAT_EQ(w.slider->value, 40);
    EXPECT_FLOAT_EQ(w.slider->normalizedValue(), 1);

    // Direct writes are shown clamped; an empty range shows empty.
    w.slider->value = 1000;
    w.Frame();
    EXPECT_EQ(w.FillEnd(), 840);
    w.slider->minValue = w.slider->maxValue = 40;
    w.Frame();
    EXPECT_EQ(w.FillEnd(), 440);

    w.slider->minValue = 0;
    w.slider->maxValue = 10;
    w.slider->wholeNumbers = true;
    w.slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(w.slider->value, 4);
}

TEST(SliderControl, FollowsThePointerOnlyWhenInteractable) {
    SliderWorld w;
    float heard = -1;
    w.slider->AddValueListener([&](float v) { heard = v; });
    w.Pointer(0, 540, 360, true);
    w.Frame();
    EXPECT_FLOAT_EQ(w.slider->value, 25);
    EXPECT_FLOAT_EQ(heard, 25);
    w.Pointer(0, 1200, 300, true);  // dragged past the end
    w.Frame();
    EXPECT_FLOAT_EQ(w.slider->value, 100);
    w.Pointer(0, 1200, 300, false);
    w.Frame();

    w.slider->interactable = false;  // a HUD bar
    w.Pointer(1, 460, 360, true);
    w.Frame();
    w.Pointer(1, 460, 360, false);
    w.Frame();
    EXPECT_FLOAT_EQ(w.slider->value, 100);
}

TEST(JoystickControl, DeadZoneAxesAndSnapping) {
    struct Case {
        float dx, dy;  // finger offset from the centre in window pixels (radius 100, y down)
        float deadZone;
        Joystick::AxisOptions axes;
        bool snap;
        float h, v;
    };
    using A = Joystick::AxisOptions;
    const Case cases[] = {
        {50, 0, 0, A::BOTH, false, 0.5f, 0},
        {0, -50, 0, A::BOTH, false, 0, 0.5f},          // up is positive
        {20, 0, 0.3f, A::BOTH, false, 0, 0},           // inside the dead zone
        {40, 0, 0.3f, A::BOTH, false, 0.4f, 0},
        {60, -80, 0, A::BOTH, false, 0.6f, 0.8f},
        {90, 90, 0, A::BOTH, false, 0.70710677f, -0.70710677f},  // clamped to the rim
        {60, -80, 0, A::HORIZONTAL, false, 0.6f, 0},
        {60, -80, 0, A::VERTICAL, false, 0, 0.8f},
        {20, 0, 0, A::BOTH, true, 1, 0},
        {-30, -5, 0, A::BOTH, true, -1, 0},             // mostly sideways: no vertical snap
        {30, -30, 0, A::BOTH, true, 1, 1},              // diagonal snaps both
        {-5, 40, 0, A::HORIZONTAL, true, -1, 0},
    };
    for (const Case& c : cases) {
        UiWorld w;
        GameObject& bg = w.Element("Joystick", {0.5f, 0.5f}, {0, 0}, {200, 200});
        auto& stick = bg.AddComponent<Joystick>();
        stick.deadZone = c.deadZone;
        stick.axisOptions = c.axes;
        stick.snapX = stick.snapY = c.snap;
        w.Frame();
        w.Pointer(4, 640, 360, true);
        w.Pointer(4, 640 + c.dx, 360 + c.dy, true);
        w.Frame();
        EXPECT_NEAR(stick.Horizontal(), c.h, 1e-5f) << c.dx << "," << c.dy;
        EXPECT_NEAR(stick.Vertical(), c.v, 1e-5f) << c.dx << "," << c.dy;
    }
}

TEST(KeyboardFocus, MovesBetweenControlsAndSubmits) {
    UiWorld w;
    // Three buttons in a column, a slider beside the middle one.
    int clicks[3] = {};
    Button* buttons[3];
    for (int i = 0; i < 3; ++i) {
        GameObject& b = w.Element("Button" + std::to_string(i), {0.5f, 0.5f}, {0, -150.0f + 150.0f * i}, {200, 60});
        buttons[i] = &b.AddComponent<Button>();
        buttons[i]->AddClickListener([&clicks, i] { ++clicks[i]; });
    }
    GameObject& s = w.Element("Volume", {0.5f, 0.5f}, {300, 0}, {200, 20});
    auto& slider = s.AddComponent<Slider>();
    slider.SetValue(0.5f);
    w.Frame();

    // Nothing is marked to take focus (a gameplay HUD): moving and submitting reach no control.
    w.Tap(Controls::DROP);
    w.Tap(Controls::SUBMIT);
    EXPECT_EQ(w.ui->eventSystem().selected(), nullptr);
    EXPECT_EQ(clicks[0] + clicks[1] + clicks[2], 0);

    buttons[0]->selectFirst = true;  // a menu
    w.Tap(Controls::DROP);
    EXPECT_EQ(w.ui->eventSystem().selected(), buttons[0]) << "the first move only gives focus";
    EXPECT_EQ(buttons[0]->state(), Selectable::State::SELECTED);
    w.Tap(Controls::DROP);
    EXPECT_EQ(w.ui->eventSystem().selected(), buttons[1]);
    buttons[2]->interactable = false;
    w.Tap(Controls::DROP);
    EXPECT_EQ(w.ui->eventSystem().selected(), buttons[1]) << "a disabled control is passed over";
    w.Tap(Controls::SUBMIT);
    EXPECT_EQ(clicks[1], 1);

    w.Tap(Controls::RIGHT);
    EXPECT_EQ(w.ui->eventSystem().selected(), &slider);
    w.Tap(Controls::RIGHT);
    EXPECT_FLOAT_EQ(slider.value, 0.6f) << "left and right step a focused slider";
    w.Tap(Controls::LEFT);
    w.Tap(Controls::LEFT);
    EXPECT_FLOAT_EQ(slider.value, 0.4f);
    w.Tap(Controls::UP);  // up: the slider does not take it, the button up and to the left does
    EXPECT_EQ(w.ui->eventSystem().selected(), buttons[0]);

    // The focused control going away hands focus back to the marked one at the next move.
    w.ui->eventSystem().SetSelected(&slider);
    slider.gameObject().SetActive(false);
    w.Tap(Controls::DROP);
    EXPECT_EQ(w.ui->eventSystem().selected(), buttons[0]);
    EXPECT_EQ(clicks[0], 0);
}
