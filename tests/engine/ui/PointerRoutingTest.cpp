#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/PointerEventData.h"
#include "tests/engine/ui/UiWorld.h"

using namespace engine;
using testing_support::UiWorld;

namespace {

// Writes down every pointer event it gets, and counts calls bound to it by name.
class PointerLog : public Behaviour {
public:
    std::vector<std::string> events;
    int added = 0;
    static void Describe(TypeBuilder<PointerLog>& t) { t.Method("Add", &PointerLog::Add); }
    void Add(int amount) { added += amount; }
    void OnPointerDown(const PointerEventData& e) override { events.push_back("down" + std::to_string(e.pointerId)); }
    void OnPointerUp(const PointerEventData& e) override { events.push_back("up" + std::to_string(e.pointerId)); }
    void OnPointerClick(const PointerEventData& e) override { events.push_back("click" + std::to_string(e.pointerId)); }
    void OnPointerExit(const PointerEventData& e) override { events.push_back("exit" + std::to_string(e.pointerId)); }
};

struct TouchControls : UiWorld {
    Joystick* stick;
    Button* jump;
    PointerLog* jumpLog;
    PointerLog* target;

    TouchControls() {
        e->types.Add<PointerLog, Behaviour>("PointerLog");
        // Joystick 200 reference px wide at (200, 520); jump button 120 px at (1100, 600).
        GameObject& bg = Element("Joystick", {0, 0}, {200, 520}, {200, 200});
        GameObject& knob = Element("Handle", {0.5f, 0.5f}, {0, 0}, {80, 80}, &bg);
        stick = &bg.AddComponent<Joystick>();
        stick->handle = knob.GetComponent<RectTransform>();
        GameObject& button = Element("Jump", {0, 0}, {1100, 600}, {120, 120});
        jump = &button.AddComponent<Button>();
        jumpLog = &button.AddComponent<PointerLog>();
        target = &e->activeScene().CreateGameObject("Target").AddComponent<PointerLog>();
        MethodCall call;
        call.target = &target->gameObject();
        call.method = "PointerLog.Add";
        call.argument = 5;
        jump->onClick.push_back(call);
        Frame();  // first layout
    }
};

}  // namespace

TEST(PointerRouting, SecondFingerPressesButtonWhileFirstHoldsJoystick) {
    TouchControls w;
    w.Pointer(0, 290, 520, true);  // finger 0: right on the stick, 0.9 of its radius
    w.Frame();
    EXPECT_FLOAT_EQ(w.stick->Horizontal(), 0.9f);
    EXPECT_EQ(w.stick->activePointer(), 0);

    w.Pointer(1, 1100, 600, true);  // finger 1 on jump
    w.Frame();
    w.Pointer(1, 1105, 602, false);
    w.Pointer(0, 150, 520, true);  // finger 0 slides to the left half while finger 1 lifts
    w.Frame();
    EXPECT_EQ(w.jumpLog->events, (std::vector<std::string>{"down1", "up1", "click1", "exit1"}));
    EXPECT_EQ(w.target->added, 5) << "the bound click ran once with its argument";
    EXPECT_FLOAT_EQ(w.stick->Horizontal(), -0.5f);
    EXPECT_EQ(w.stick->gameObject().transform().Find("Handle")->gameObject().GetComponent<RectTransform>()->position,
              (Vector2{-50, 0}));

    // A third finger landing on the held stick does not take it over.
    w.Pointer(2, 200, 420, true);
    w.Frame();
    EXPECT_FLOAT_EQ(w.stick->Horizontal(), -0.5f);
    EXPECT_FLOAT_EQ(w.stick->Vertical(), 0.0f);
    // Dragged beyond the rim, far outside the stick: the value stays at full deflection.
    w.Pointer(0, 200, 200, true);
    w.Frame();
    EXPECT_FLOAT_EQ(w.stick->Vertical(), 1.0f);

    w.Pointer(0, 150, 520, false);
    w.Frame();
    EXPECT_EQ(w.stick->Direction(), Vector2{});
    EXPECT_EQ(w.stick->activePointer(), -1);
}

TEST(PointerRouting, NonInteractableButtonIgnoresPressesButItsBehavioursStillHearThem) {
    TouchControls w;
    w.jump->interactable = false;
    w.Pointer(3, 1100, 600, true);
    w.Frame();
    EXPECT_EQ(w.jump->state(), Selectable::State::DISABLED);
    EXPECT_EQ(w.jump->targetGraphic->tint, w.jump->disabledColor);
    w.Pointer(3, 1100, 600, false);
    w.Frame();
    EXPECT_EQ(w.target->added, 0);
    EXPECT_EQ(w.jumpLog->events, (std::vector<std::string>{"down3", "up3", "click3", "exit3"}));

    w.jump->interactable = true;
    w.jump->Press();
    EXPECT_EQ(w.target->added, 5);
}

TEST(PointerRouting, ClickNeedsReleaseOverThePressedElementAndLookFollowsThePointer) {
    TouchControls w;
    w.Pointer(0, 1100, 600, true);
    w.Frame();
    EXPECT_EQ(w.jump->state(), Selectable::State::PRESSED);
    EXPECT_EQ(w.jump->targetGraphic->tint, w.jump->pressedColor);
    w.Pointer(0, 900, 600, true);  // slides off
    w.Frame();
    EXPECT_EQ(w.jump->state(), Selectable::State::NORMAL);
    w.Pointer(0, 900, 600, false);
    w.Frame();
    EXPECT_EQ(w.jumpLog->events, (std::vector<std::string>{"down0", "exit0", "up0"}));
    EXPECT_EQ(w.target->added, 0);

    // A mouse hovering (reports with the button up) highlights, and leaving sends exit.
    w.jumpLog->events.clear();
    w.Pointer(0, 1100, 600, false);
    w.Frame();
    EXPECT_EQ(w.jump->state(), Selectable::State::HIGHLIGHTED);
    w.Pointer(0, 10, 10, false);
    w.Frame();
    EXPECT_EQ(w.jumpLog->events, (std::vector<std::string>{"exit0"}));
}

TEST(PointerRouting, TopmostElementTakesThePointerAndPanelsShieldWhatIsUnder) {
    TouchControls w;
    GameObject& button = w.jump->gameObject();
    // A label over the button passes pointers on to the button (its nearest parent with behaviours).
    GameObject& label = w.Element("Label", {0.5f, 0.5f}, {0, 0}, {120, 120}, &button);
    w.Frame();
    auto nodes = w.ui->Layout();
    EXPECT_EQ(w.ui->eventSystem().Raycast(nodes, {1100, 600}), &button);

    // A later sibling panel without behaviours covers the button and takes the pointer itself.
    GameObject& panel = w.Element("Panel", {0, 0}, {1100, 600}, {300, 300});
    nodes = w.ui->Layout();
    EXPECT_EQ(w.ui->eventSystem().Raycast(nodes, {1100, 600}), nullptr);
    EXPECT_TRUE(w.ui->IsOverElement({1100.0f / 1280, 600.0f / 720})) << "a click there is for the interface";
    EXPECT_FALSE(w.ui->IsOverElement({0.5f, 0.1f}));
    panel.GetComponent<Image>()->raycastTarget = false;
    nodes = w.ui->Layout();
    EXPECT_EQ(w.ui->eventSystem().Raycast(nodes, {1100, 600}), &button);
    panel.GetComponent<Image>()->raycastTarget = true;
    panel.SetActive(false);
    nodes = w.ui->Layout();
    EXPECT_EQ(w.ui->eventSystem().Raycast(nodes, {1100, 600}), &button);
    w.canvas->GetComponent<Canvas>()->SetEnabled(false);
    nodes = w.ui->Layout();
    EXPECT_EQ(w.ui->eventSystem().Raycast(nodes, {1100, 600}), nullptr);
    (void)label;
}

TEST(PointerRouting, InputScriptTapClicksAButton) {
    TouchControls w;
    // A tap arrives as a press and a release of pointer 0 in the same frame.
    w.feed->queued.push_back([](Input& in) {
        in.AddPointer({0, {1100.0f / 1280, 600.0f / 720}, true});
        in.AddPointer({0, {1100.0f / 1280, 600.0f / 720}, false});
    });
    w.Frame();
    EXPECT_EQ(w.target->added, 5);
}
