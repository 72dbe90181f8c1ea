/*
 * Loads the UiTest scene from the real assets and works its controls as fingers would, checking
 * that buttons set the slider and that the joystick holds its value meanwhile. Positions come from
 * the laid-out elements through At(), and Taps hands the queued pointer reports to the input when
 * the next frame polls it. A few frames must run after loading, so that the rectangles exist
 * before the first tap.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiModule.h"
#include "tests/support/TestEngine.h"

using namespace engine;

namespace {

// Where an element of the scene sits, as a normalised pointer position.
Vector2 At(Engine& e, const std::string& path, Vector2 offset = {}) {
    // The path must name an element with a RectTransform that has already been laid out. The
    // divisors fix the window at 1280×720, and the offset is in window pixels with y down.
    auto* rt = e.Find(path)->GetComponent<RectTransform>();
    const Vector2 c = rt->screenCenter() + offset;
    return {c.x / 1280, c.y / 720};
}

// Delivers the queued reports once, in order, and then empties the queue. The input pointer must
// be set before reports are queued.
struct Taps : EngineModule {
    std::vector<PointerInput> next;
    Input* input = nullptr;
    void PollInput() override {
        for (auto& p : next) input->AddPointer(p);
        next.clear();
    }
};

}  // namespace

TEST(UiTestScene, LoadsCleanAndItsControlsRespond) {
    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    ASSERT_TRUE(e->sceneManager.LoadSceneNow("UiTest"));
    auto& taps = e->AddModule<Taps>();
    taps.input = &e->input;
    e->RunFrames(3, testing_support::FRAME);
    ASSERT_EQ(e->log.WarningCount(), 0) << e->log.Lines().front().text;
    auto* slider = e->Find("Canvas/Volume")->GetComponent<Slider>();
    auto* stick = e->FindWithTag("Joystick")->GetComponent<Joystick>();
    EXPECT_FLOAT_EQ(slider->value, 40);

    auto tap = [&](const std::string& path) {
        // Press and release arrive in the same frame, which still has to count as a full click.
        taps.next = {{0, At(*e, path), true}, {0, At(*e, path), false}};
        e->Frame(testing_support::FRAME);
    };
    tap("Canvas/FillButton/Label");  // on the label: it passes the tap to its button
    EXPECT_FLOAT_EQ(slider->value, 100);
    // The slider already stands at 100 from the fill button, so a locked button that reacted by
    // emptying it would show.
    tap("Canvas/LockedButton");
    EXPECT_FLOAT_EQ(slider->value, 100);
    tap("Canvas/EmptyButton");
    EXPECT_FLOAT_EQ(slider->value, 0);

    // One finger holds the stick up-right while another taps "Fill".
    taps.next = {{1, At(*e, "Canvas/Joystick", {60, -60}), true}};
    e->Frame(testing_support::FRAME);
    tap("Canvas/FillButton");
    EXPECT_FLOAT_EQ(slider->value, 100);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0.5f, 1e-4f);
    EXPECT_EQ(e->log.WarningCount(), 0);
}
