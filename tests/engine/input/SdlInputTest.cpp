/*
 * Feeds SDL events to the input module and checks what the game then reads from Input. Most tests
 * build the events by hand and pass them through InputWorld, which handles them all and then runs
 * one engine frame; "down" and "up" answers hold for that frame, while held state lasts until a
 * release, a lost focus or a removed pad ends it. The hot-plug test goes through SDL itself, with
 * a virtual pad and an event hub. The expected controls are the game's own, so a change to its
 * bindings shows up here.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/platform/SdlEventHub.h"
#include "engine/platform/SdlInput.h"
#include "game/GameControls.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::FRAME;
namespace Controls = Platformer::Controls;

namespace {

// The event is zeroed first, so a field that is not set here, such as the modifier keys, reads 0.
// A scancode names the key's physical place, whatever the keyboard layout.
SDL_Event Key(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

// The pad is given by its joystick instance id. It need not belong to a device SDL has opened: the
// tests make up ids such as 1, 2, 3 and 7.
SDL_Event PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// The value is SDL's raw signed 16-bit reading, from -32768 to 32767 with 0 at rest.
SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

// Positions are in window units, not fractions. Passing SDL_TOUCH_MOUSEID as the source marks the
// event as the mouse copy SDL makes of a touch.
SDL_Event Mouse(Uint8 button, bool down, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// Unlike the mouse, a finger's position is already a fraction of the window, from 0 to 1.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// An engine with the SDL input module; events go in, a frame runs, Input is read.
struct InputWorld {
    // Has to stay the first member: the two references below are taken from the engine, and
    // members are initialised in the order they are declared.
    std::unique_ptr<Engine> e = testing_support::MakeTestEngine();
    SdlInput& sdl = e->AddModule<SdlInput>(e->input);
    Input& input = e->input;
    void Frame(std::initializer_list<SDL_Event> events = {}) {
        // All the events are handled before the frame runs, so those in one list count as having
        // come within the same frame.
        for (const SDL_Event& ev : events) sdl.Handle(ev);
        e->Frame(FRAME);
    }
};

}  // namespace

TEST(SdlInput, KeysMapByScancodeToControlsAndAxis) {
    struct Case { SDL_Scancode key; Control control; float axis; };
    for (auto c : {Case{SDL_SCANCODE_A, Controls::LEFT, -1}, Case{SDL_SCANCODE_LEFT, Controls::LEFT, -1},
                   Case{SDL_SCANCODE_D, Controls::RIGHT, 1}, Case{SDL_SCANCODE_RIGHT, Controls::RIGHT, 1},
                   Case{SDL_SCANCODE_SPACE, Controls::JUMP, 0}, Case{SDL_SCANCODE_W, Controls::JUMP, 0},
                   Case{SDL_SCANCODE_UP, Controls::JUMP, 0}, Case{SDL_SCANCODE_J, Controls::ATTACK, 0},
                   Case{SDL_SCANCODE_K, Controls::CAST, 0}, Case{SDL_SCANCODE_S, Controls::DROP, 0},
                   Case{SDL_SCANCODE_DOWN, Controls::DROP, 0}, Case{SDL_SCANCODE_ESCAPE, Controls::MENU, 0}}) {
        // A new world for each key: several keys share a control, and none may start out held by
        // the one before.
        InputWorld w;
        w.Frame({Key(c.key, true)});
        EXPECT_TRUE(w.input.GetDown(c.control)) << SDL_GetScancodeName(c.key);
        EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), c.axis) << SDL_GetScancodeName(c.key);
        w.Frame({Key(c.key, true, true)});  // auto-repeat is not a new press
        EXPECT_TRUE(w.input.Get(c.control));
        EXPECT_FALSE(w.input.GetDown(c.control)) << SDL_GetScancodeName(c.key);
        w.Frame({Key(c.key, false)});
        EXPECT_TRUE(w.input.GetUp(c.control));
        EXPECT_FALSE(w.input.Get(c.control));
    }
}

TEST(SdlInput, ControlsHeldByTwoKeysOrDevicesAndTapsWithinAFrame) {
    InputWorld w;
    // Two keys hold the same control. Letting one go must not release it while the other is still
    // down, so holds are tracked for each key and not for the control alone.
    w.Frame({Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_LEFT, true)});
    w.Frame({Key(SDL_SCANCODE_LEFT, false)});
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), -1) << "A still holds left";
    w.Frame({Key(SDL_SCANCODE_D, true)});
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), 0) << "left and right cancel";
    // Brings the axis back to rest, so the steps below start with no key held.
    w.Frame({Key(SDL_SCANCODE_A, false), Key(SDL_SCANCODE_D, false)});

    // A jump tapped between two polls still goes down in the next frame.
    w.Frame({Key(SDL_SCANCODE_SPACE, true), Key(SDL_SCANCODE_SPACE, false)});
    // Press and release came in one frame, so the down edge is reported although the control is no
    // longer held when it is read.
    EXPECT_TRUE(w.input.GetButtonDown("Jump"));
    EXPECT_FALSE(w.input.GetButton("Jump"));
    w.Frame();
    EXPECT_FALSE(w.input.GetButtonDown("Jump"));

    // Keyboard and pad hold the same control independently.
    w.Frame({Key(SDL_SCANCODE_SPACE, true), PadButton(3, SDL_CONTROLLER_BUTTON_A, true)});
    w.Frame({Key(SDL_SCANCODE_SPACE, false)});
    EXPECT_TRUE(w.input.GetButton("Jump"));
    // The control never stopped being held when the space bar went up, so the pad taking over must
    // not look like a second press.
    EXPECT_FALSE(w.input.GetButtonDown("Jump"));

    // Focus lost: keys let go, the pad keeps its button.
    w.Frame({Key(SDL_SCANCODE_D, true)});
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    w.Frame({focus});
    // No key-up event was sent for D; the lost focus alone has to release it, or the player would
    // run on.
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), 0);
    EXPECT_TRUE(w.input.GetButton("Jump"));
}

TEST(SdlInput, GamepadButtonsStickDeadZoneAndUnplugging) {
    struct Case { SDL_GameControllerButton button; Control control; };
    for (auto c : {Case{SDL_CONTROLLER_BUTTON_A, Controls::JUMP}, Case{SDL_CONTROLLER_BUTTON_X, Controls::ATTACK},
                   Case{SDL_CONTROLLER_BUTTON_Y, Controls::CAST}, Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Controls::LEFT},
                   Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Controls::RIGHT}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Controls::DROP},
                   Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Controls::DROP}, Case{SDL_CONTROLLER_BUTTON_START, Controls::MENU}}) {
        InputWorld w;
        w.Frame({PadButton(1, c.button, true)});
        EXPECT_TRUE(w.input.GetDown(c.control)) << SDL_GameControllerGetStringForButton(c.button);
        w.Frame({PadButton(1, c.button, false)});
        EXPECT_TRUE(w.input.GetUp(c.control)) << SDL_GameControllerGetStringForButton(c.button);
    }

    InputWorld w;
    struct Stick { Sint16 value; float axis; };
    // About 27% of full travel (9000 of 32767) still reads 0 and about 37% (12000) reads a full 1,
    // so the edge of the dead zone lies between them and the raw axis has no steps in between. All
    // values go through one world in turn: from 12000 straight to -12000 the right side has to be
    // let go as the left goes down, otherwise the two would cancel to 0.
    for (auto s : {Stick{0, 0}, Stick{9000, 0}, Stick{-9000, 0}, Stick{12000, 1}, Stick{-12000, -1}, Stick{32767, 1},
                   Stick{-32768, -1}}) {
        w.Frame({PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, s.value)});
        EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), s.axis) << s.value;
    }
    w.Frame({PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 32767)});  // other axes move nothing
    // Still -1 from the last stick value, -32768, because no new LEFTX event came. The unplugging
    // below relies on pad 1 holding left.
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), -1);
    // Two pads: one pulled out lets go of what it held, the other keeps its own.
    w.Frame({PadButton(2, SDL_CONTROLLER_BUTTON_A, true)});
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // In a removal event this field is the instance id, the same number the button and axis events
    // carry.
    removed.cdevice.which = 1;
    w.Frame({removed});
    // The stick never reported its way back to the centre, so the removal itself must release
    // left, while pad 2 keeps jump held.
    EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), 0);
    EXPECT_TRUE(w.input.GetButton("Jump"));
}

TEST(SdlInput, MouseButtonsPositionAndPointers) {
    InputWorld w;
    w.Frame({Mouse(SDL_BUTTON_LEFT, true, 640, 180)});
    EXPECT_TRUE(w.input.GetMouseButtonDown(0));
    EXPECT_TRUE(w.input.GetMouseButton(0));
    EXPECT_FALSE(w.input.GetMouseButton(1));
    // Input holds the position as a fraction of the window: 640 of 1280 across is 0.5, and 180 of
    // 720 down is 0.25.
    EXPECT_FLOAT_EQ(w.input.mousePosition.x, 0.5f);
    EXPECT_FLOAT_EQ(w.input.mousePosition.y, 0.25f);
    ASSERT_EQ(w.input.Pointers().size(), 1u);
    EXPECT_EQ(w.input.Pointers()[0].pointerId, SdlInput::MOUSE_POINTER);
    EXPECT_TRUE(w.input.Pointers()[0].down);
    EXPECT_FALSE(w.input.GetButtonDown("Attack")) << "a click is a mouse button, not the keyboard attack";

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 320;
    move.motion.y = 360;
    // The left button is still held from the first frame, so this move to 320 of 1280, or 0.25,
    // drags the pointer.
    w.Frame({move, Mouse(SDL_BUTTON_RIGHT, true, 320, 360)});
    EXPECT_FALSE(w.input.GetMouseButtonDown(0));
    EXPECT_TRUE(w.input.GetMouseButtonDown(1));
    ASSERT_EQ(w.input.Pointers().size(), 1u) << "the secondary button is no pointer press, the held left button's move is";
    EXPECT_TRUE(w.input.Pointers()[0].down);
    EXPECT_FLOAT_EQ(w.input.Pointers()[0].position.x, 0.25f);
    EXPECT_FLOAT_EQ(w.input.HeldPointers().at(SdlInput::MOUSE_POINTER).x, 0.25f);

    w.Frame({Mouse(SDL_BUTTON_LEFT, false, 320, 360), Mouse(SDL_BUTTON_RIGHT, false, 320, 360)});
    EXPECT_TRUE(w.input.GetMouseButtonUp(0));
    EXPECT_TRUE(w.input.GetMouseButtonUp(1));
    // Letting the left button go ends the pointer; the right button never had one.
    EXPECT_TRUE(w.input.HeldPointers().empty());
    EXPECT_FALSE(w.input.touchUsed);
    EXPECT_FALSE(w.input.isHandheld()) << "desktop";
}

// "Press any key" screens: every key, mouse button and pad button counts, mapped to a control or
// not; held-down repeats, lone modifiers and the fullscreen keys do not.
TEST(SdlInput, AnyKeyMouseOrPadButtonGoingDownIsAPress) {
    SDL_Event altEnter = Key(SDL_SCANCODE_RETURN, true);
    // Only the modifier sets this event apart from the plain Enter case below, which does count as
    // a press.
    altEnter.key.keysym.mod = KMOD_LALT;
    struct Case {
        const char* what;
        SDL_Event event;
        bool press;
    };
    const Case cases[] = {
        {"unmapped key", Key(SDL_SCANCODE_Q, true), true},
        {"Enter", Key(SDL_SCANCODE_RETURN, true), true},
        {"mapped key", Key(SDL_SCANCODE_SPACE, true), true},
        {"middle button", Mouse(SDL_BUTTON_MIDDLE, true, 10, 10), true},
        {"right button", Mouse(SDL_BUTTON_RIGHT, true, 10, 10), true},
        {"pad B", PadButton(3, SDL_CONTROLLER_BUTTON_B, true), true},
        {"pad Back", PadButton(3, SDL_CONTROLLER_BUTTON_BACK, true), true},
        {"key repeat", Key(SDL_SCANCODE_Q, true, true), false},
        {"key up", Key(SDL_SCANCODE_Q, false), false},
        {"shift alone", Key(SDL_SCANCODE_LSHIFT, true), false},
        {"F11", Key(SDL_SCANCODE_F11, true), false},
        {"Alt+Enter", altEnter, false},
        {"mouse up", Mouse(SDL_BUTTON_LEFT, false, 10, 10), false},
        {"touch's mouse copy", Mouse(SDL_BUTTON_LEFT, true, 10, 10, SDL_TOUCH_MOUSEID), false},
    };
    for (const Case& c : cases) {
        InputWorld w;
        w.Frame({c.event});
        EXPECT_EQ(w.input.anyPressDown(), c.press) << c.what;
        // A frame without events: the key or button may still be held, but the press must not be
        // reported again.
        w.Frame();
        EXPECT_FALSE(w.input.anyPressDown()) << c.what << ": only in the frame it happened";
    }
}

TEST(SdlInput, FingersArePointersWithTheirOwnIdsAndSdlsMouseCopiesAreSkipped) {
    InputWorld w;
    // The mouse event is the copy SDL sends for the same touch: 128 of 1280 and 576 of 720 are the
    // finger's 0.1 and 0.8. Taking both would report one touch as two pointers.
    w.Frame({Finger(SDL_FINGERDOWN, 101, 0.1f, 0.8f), Mouse(SDL_BUTTON_LEFT, true, 128, 576, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(w.input.touchUsed);
    EXPECT_FALSE(w.input.GetMouseButton(0));
    ASSERT_EQ(w.input.Pointers().size(), 1u);
    // SDL's finger id 101 becomes 1, the lowest free id, so the game sees small numbers that are
    // used again.
    EXPECT_EQ(w.input.Pointers()[0].pointerId, 1);

    // The joystick thumb slides while a second finger taps jump.
    w.Frame({Finger(SDL_FINGERMOTION, 101, 0.15f, 0.8f), Finger(SDL_FINGERDOWN, 202, 0.9f, 0.85f)});
    ASSERT_EQ(w.input.Pointers().size(), 2u) << "the slide is reported as a move of the held finger";
    EXPECT_EQ(w.input.Pointers()[0].pointerId, 1);
    EXPECT_TRUE(w.input.Pointers()[0].down);
    EXPECT_FLOAT_EQ(w.input.Pointers()[0].position.x, 0.15f);
    EXPECT_EQ(w.input.Pointers()[1].pointerId, 2);
    EXPECT_FLOAT_EQ(w.input.HeldPointers().at(1).x, 0.15f);
    w.Frame({Finger(SDL_FINGERUP, 202, 0.9f, 0.85f)});
    ASSERT_EQ(w.input.Pointers().size(), 1u);
    // A lifted finger is still listed for this one frame, with down false, so that its release can
    // be seen; it has already left HeldPointers.
    EXPECT_FALSE(w.input.Pointers()[0].down);
    EXPECT_EQ(w.input.HeldPointers().size(), 1u);
    // A new finger takes the lowest free id again.
    w.Frame({Finger(SDL_FINGERDOWN, 303, 0.5f, 0.5f), Finger(SDL_FINGERUP, 999, 0.5f, 0.5f)});
    ASSERT_EQ(w.input.Pointers().size(), 1u) << "an unknown finger's release is ignored";
    // Finger 101 still holds id 1, and the release of 202 freed id 2, so 303 gets 2. The resting
    // finger 101 did not move and is not listed.
    EXPECT_EQ(w.input.Pointers()[0].pointerId, 2);
}

TEST(SdlInput, HandheldOnPhonesAndTablets) {
    EXPECT_FALSE(SdlInput::IsHandheldPlatform("Linux", false));
    EXPECT_FALSE(SdlInput::IsHandheldPlatform("Windows", false));
    EXPECT_TRUE(SdlInput::IsHandheldPlatform("Android", false));
    EXPECT_TRUE(SdlInput::IsHandheldPlatform("iOS", false));
    // The flag alone is enough: with it, a platform name that reads as desktop above counts as
    // handheld.
    EXPECT_TRUE(SdlInput::IsHandheldPlatform("Linux", true));
}

TEST(SdlInput, GamepadsPluggedInAndOutWhileRunning) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    {
        // The inner block ends the engine, its input module and the hub while SDL's controller
        // subsystem is still running; it is shut down only afterwards.
        InputWorld w;
        SdlEventHub hub;
        // From here on events reach the module through hub.Pump, not through direct calls to
        // Handle.
        w.sdl.Attach(hub);
        hub.Pump();  // whatever pads the machine really has
        w.Frame();
        // The counts below are relative to this one, so the test also passes on a machine with
        // real pads plugged in.
        const size_t before = w.sdl.GamepadCount();

        // A virtual pad stands in for one plugged in while the game runs.
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // One axis and one button for each game controller constant, so those constants serve as
        // raw indices in the calls below.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "test pad";
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        // The device index is only a place in SDL's current list, while the instance id stays with
        // the device as long as it is attached. Detaching wants the index, looking up the joystick
        // the id.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
        hub.Pump();
        w.Frame();
        ASSERT_EQ(w.sdl.GamepadCount(), before + 1) << "the new pad was opened";

        // SDL finds only joysticks that are open, so a result here also shows that the module
        // opened the pad. The test merely borrows the pointer and does not close it.
        SDL_Joystick* joystick = SDL_JoystickFromInstanceID(id);
        ASSERT_TRUE(joystick);
        // SDL applies virtual values at its next joystick update, so the pump has to come before
        // the frame that reads them.
        SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, -30000);
        hub.Pump();
        w.Frame();
        EXPECT_TRUE(w.input.GetButtonDown("Jump"));
        EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), -1);

        SDL_JoystickDetachVirtual(index);
        hub.Pump();
        w.Frame();
        EXPECT_EQ(w.sdl.GamepadCount(), before);
        EXPECT_FALSE(w.input.GetButton("Jump")) << "an unplugged pad lets go of its buttons";
        EXPECT_EQ(w.input.GetAxisRaw("Horizontal"), 0);
    }
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

TEST(SdlInput, BindingsResolveToSdlNamesAndMisspeltOnesAreReported) {
    InputWorld w;
    EXPECT_TRUE(w.sdl.UnknownBindings().empty()) << "every key and gamepad name the game binds is one SDL knows";

    // A bare Input without an engine, so the report can hold nothing but the bindings made here.
    Input input;
    input.DefineControl(Control{0}, "fire");
    // Input takes any binding name; a misspelt one shows up only when SdlInput looks it up in SDL.
    // The pad button "a" is a name SDL knows, so it is missing from the report.
    input.BindKey("Spcae", Control{0});
    input.BindPadButton("a", Control{0});
    input.BindPadAxis("leftz", Control{0}, Control{0});
    SdlInput sdl(input);
    EXPECT_EQ(sdl.UnknownBindings(), (std::vector<std::string>{"key 'Spcae'", "gamepad axis 'leftz'"}));

    input.BindKey("Return", Control{0});  // bindings added later are picked up
    sdl.Handle(Key(SDL_SCANCODE_RETURN, true));
    // With no engine to run a frame, the test polls by hand: Handle takes the event in, and
    // PollInput passes the result on to Input.
    sdl.PollInput();
    EXPECT_TRUE(input.Get(Control{0}));
}

TEST(SdlInput, FocusLostAndAPadPulledOutAskForAPauseForOneFrame) {
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    // A copy of the focus event, so the two differ only in the kind of window event.
    SDL_Event gained = focus;
    gained.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;

    InputWorld w;
    w.Frame({gained, removed});  // a pad never seen going away is no reason to stop
    EXPECT_FALSE(w.input.pauseRequested());
    w.Frame({focus});
    EXPECT_TRUE(w.input.pauseRequested());
    w.Frame();
    EXPECT_FALSE(w.input.pauseRequested()) << "the request lasts the frame it came in";
    // Even a button release makes pad 7 known. The same removal event that was ignored above
    // therefore asks for a pause in the next frame.
    w.Frame({PadButton(7, SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_FALSE(w.input.pauseRequested());
    w.Frame({removed});
    EXPECT_TRUE(w.input.pauseRequested());
}

// A phone sending the app away: whatever was held is let go (its releases never come), the game is
// asked to pause and to save, and it counts as away until it is back in the foreground.
TEST(SdlInput, TheAppSentToTheBackgroundLetsGoPausesAndSaves) {
    auto app = [](Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    };
    InputWorld w;
    w.Frame({Key(SDL_SCANCODE_D, true), Finger(SDL_FINGERDOWN, 101, 0.1f, 0.8f)});
    ASSERT_TRUE(w.input.Get(Controls::RIGHT));
    // SDL sends the two events one after the other; both fall into one frame here, and the
    // requests are checked after the pair.
    w.Frame({app(SDL_APP_WILLENTERBACKGROUND), app(SDL_APP_DIDENTERBACKGROUND)});
    EXPECT_FALSE(w.input.Get(Controls::RIGHT));
    EXPECT_TRUE(w.input.HeldPointers().empty()) << "the finger on the joystick is lifted";
    EXPECT_TRUE(w.input.pauseRequested());
    EXPECT_TRUE(w.input.saveRequested());
    EXPECT_TRUE(w.input.inBackground());
    w.Frame();
    EXPECT_FALSE(w.input.saveRequested()) << "asked once, for the frame it came in";
    // Unlike the requests, being away is a state: it lasts over frames without events until the
    // app returns.
    EXPECT_TRUE(w.input.inBackground());
    w.Frame({app(SDL_APP_WILLENTERFOREGROUND), app(SDL_APP_DIDENTERFOREGROUND)});
    EXPECT_FALSE(w.input.inBackground());
    EXPECT_FALSE(w.input.pauseRequested()) << "coming back asks for nothing: the pause stays until the player resumes";
    // Low memory or the end of the app: save, and (ending) pause; neither sends the app away.
    w.Frame({app(SDL_APP_LOWMEMORY)});
    EXPECT_TRUE(w.input.saveRequested());
    EXPECT_FALSE(w.input.pauseRequested());
    w.Frame({app(SDL_APP_TERMINATING)});
    EXPECT_TRUE(w.input.saveRequested());
    EXPECT_TRUE(w.input.pauseRequested());
    EXPECT_FALSE(w.input.inBackground());
}

TEST(SdlInput, ThePhonesBackButtonIsTheBackControl) {
    InputWorld w;
    // SDL reports Android's back button as a key, so it goes through the same path as the
    // keyboard.
    w.Frame({Key(SDL_SCANCODE_AC_BACK, true)});
    EXPECT_TRUE(w.input.GetDown(Controls::BACK));
    w.Frame({Key(SDL_SCANCODE_AC_BACK, false)});
    EXPECT_TRUE(w.input.GetUp(Controls::BACK));
}

// The last device played on follows every press, whichever comes; a stick's drift is not a press.
TEST(SdlInput, TheLastDeviceUsedFollowsThePlayer) {
    InputWorld w;
    // The answer before any input has come.
    EXPECT_EQ(w.input.lastDevice(), InputDevice::KEYBOARD_MOUSE);
    w.Frame({PadButton(3, SDL_CONTROLLER_BUTTON_A, true)});
    EXPECT_EQ(w.input.lastDevice(), InputDevice::GAMEPAD);
    EXPECT_EQ(w.input.padStyle(), PadStyle::XBOX) << "a pad SDL cannot name reads as SDL names its buttons";
    // The pad's button is still held; what counts is the latest press, not what is down.
    w.Frame({Key(SDL_SCANCODE_J, true)});
    EXPECT_EQ(w.input.lastDevice(), InputDevice::KEYBOARD_MOUSE);
    w.Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 3000)});
    EXPECT_EQ(w.input.lastDevice(), InputDevice::KEYBOARD_MOUSE) << "drift inside the dead zone";
    // 30000 of 32767 is well past the dead zone, so pushing the stick counts as using the pad,
    // whereas 3000, about 9%, did not.
    w.Frame({PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 30000)});
    EXPECT_EQ(w.input.lastDevice(), InputDevice::GAMEPAD);
    w.Frame({Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
    EXPECT_EQ(w.input.lastDevice(), InputDevice::TOUCH);
    w.Frame({Mouse(SDL_BUTTON_LEFT, true, 10, 10)});
    EXPECT_EQ(w.input.lastDevice(), InputDevice::KEYBOARD_MOUSE);

    // StyleOf works from the SDL controller type alone, so these cases need neither a pad nor an
    // engine. A type SDL does not know falls back to the Xbox style.
    for (auto [type, style] : {std::pair{SDL_CONTROLLER_TYPE_PS4, PadStyle::PLAYSTATION}, std::pair{SDL_CONTROLLER_TYPE_PS5, PadStyle::PLAYSTATION},
                               std::pair{SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_PRO, PadStyle::NINTENDO},
                               std::pair{SDL_CONTROLLER_TYPE_NINTENDO_SWITCH_JOYCON_PAIR, PadStyle::NINTENDO},
                               std::pair{SDL_CONTROLLER_TYPE_XBOXONE, PadStyle::XBOX}, std::pair{SDL_CONTROLLER_TYPE_UNKNOWN, PadStyle::XBOX}})
        EXPECT_EQ(SdlInput::StyleOf(type), style) << type;
}
