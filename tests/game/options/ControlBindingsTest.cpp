/*
 * Exercises the rebinding of game controls: Rebind changes one control on one device and stores
 * the choice, ResetBindings brings the defaults back, and stored choices are applied when an
 * engine starts. The first three tests call these functions on a bare Input and a store held by
 * Bindings, while the last writes a store to disk and starts an engine beside it. The tests look
 * at the live bindings in Input as well as at the stored entries, because a choice has to reach
 * both and a refused one neither.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/runtime/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/GameControls.h"
#include "game/options/ControlBindings.h"
#include "tests/support/TestEngine.h"
#include "tests/support/WavBytes.h"

using namespace engine;
using namespace Platformer::Options;
namespace Controls = Platformer::Controls;

namespace {

struct Bindings {
    Input input;
    // In SQLite this name means a database held in memory, so each Bindings starts with an empty
    // store and leaves no file behind.
    SettingsStore store{":memory:"};
    Bindings() { Platformer::DefineGameControls(input); }
    std::vector<std::string> keys(Control c) { return input.KeysOf(c); }
};

}  // namespace

// Rebind replaces the control's whole list for that device and does not add to it: Jump starts
// with Space, W and Up and ends with L alone.
TEST(ControlBindings, AChosenKeyReplacesTheDefaultsAndIsStored) {
    Bindings b;
    const RebindResult r = Rebind(b.input, b.store, Controls::JUMP, Device::KEYBOARD, "L");
    EXPECT_TRUE(r.done) << r.message;
    EXPECT_EQ(b.keys(Controls::JUMP), std::vector<std::string>{"L"});
    EXPECT_EQ(b.store.GetString("bind.jump.key"), "L");
    // Space is a default key of both Jump and Submit, so taking it from Jump must not take it from
    // Submit.
    EXPECT_EQ(b.keys(Controls::SUBMIT), (std::vector<std::string>{"Return", "Keypad Enter", "Space"})) << "menus keep their keys";
    EXPECT_TRUE(Rebind(b.input, b.store, Controls::ATTACK, Device::GAMEPAD, "b").done);
    EXPECT_EQ(b.input.PadButtonsOf(Controls::ATTACK), std::vector<std::string>{"b"});
    EXPECT_EQ(b.store.GetString("bind.attack.pad"), "b");
}

TEST(ControlBindings, AKeyThatPlaysAnotherControlIsRefusedAndNothingChanges) {
    struct Case {
        Control control;
        Device device;
        const char* name;
        const char* message;
    };
    // Refusals come in three forms: the key belongs to another control, the name is empty, or the
    // control itself may not be rebound. The message quotes the name as it was passed in, so
    // 'escape' stays in lower case.
    const Case cases[] = {
        {Controls::JUMP, Device::KEYBOARD, "K", "'K' is already bound to Cast"},
        {Controls::JUMP, Device::KEYBOARD, "escape", "'escape' is already bound to Menu"},  // names match whatever the case
        {Controls::CAST, Device::KEYBOARD, "F3", "'F3' is already bound to Frame time"},          // fixed keys count too
        {Controls::LEFT, Device::GAMEPAD, "start", "'start' is already bound to Menu"},
        {Controls::DROP, Device::KEYBOARD, "", "That cannot be bound"},
        {Controls::SUBMIT, Device::KEYBOARD, "Q", "'Submit' cannot be rebound"},
        {Controls::BACK, Device::KEYBOARD, "Q", "'Back' cannot be rebound"},
        // The keys that open the menus never take a menu's confirm key: the player could not press a button.
        {Controls::OPTIONS, Device::KEYBOARD, "Return", "'Return' is already bound to Submit"},
        {Controls::MENU, Device::KEYBOARD, "Keypad Enter", "'Keypad Enter' is already bound to Submit"},
        {Controls::OPTIONS, Device::GAMEPAD, "start", "'start' is already bound to Menu"},
    };
    for (const Case& c : cases) {
        Bindings b;
        // Counted before the call, so that a Rebind which dropped the old bindings and only then
        // refused would show up as a difference.
        const auto keysBefore = b.input.keyBindings().size(), padBefore = b.input.padButtonBindings().size();
        const RebindResult r = Rebind(b.input, b.store, c.control, c.device, c.name);
        EXPECT_FALSE(r.done) << c.name;
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(b.input.keyBindings().size(), keysBefore) << c.name;
        EXPECT_EQ(b.input.padButtonBindings().size(), padBefore) << c.name;
        // BindingKey gives the name a choice is stored under. A refused choice must leave no entry
        // there for the next start to read.
        EXPECT_FALSE(b.store.HasKey(BindingKey(b.input, c.control, c.device))) << c.name;
    }
    // A key shared with a menu-only control is free to take: Return confirms in menus and now jumps too.
    Bindings b;
    EXPECT_TRUE(Rebind(b.input, b.store, Controls::JUMP, Device::KEYBOARD, "Return").done);
    // Its own key again is fine.
    EXPECT_TRUE(Rebind(b.input, b.store, Controls::CAST, Device::KEYBOARD, "K").done);
    // The options key is the player's to move like any other.
    EXPECT_TRUE(Rebind(b.input, b.store, Controls::OPTIONS, Device::KEYBOARD, "O").done);
    EXPECT_EQ(b.keys(Controls::OPTIONS), std::vector<std::string>{"O"});
    EXPECT_EQ(b.store.GetString("bind.options.key"), "O");
}

TEST(ControlBindings, SwappingTwoKeysGoesThroughAFreeKeyAndResetRestoresEverything) {
    Bindings b;
    // By default Cast has K and Attack has J, and a key in use is refused, so neither can move
    // straight to its new place. Cast parks on L, which frees K; Attack takes K, which frees J;
    // Cast then takes J. Each step needs the one before it, hence the assertions.
    ASSERT_TRUE(Rebind(b.input, b.store, Controls::CAST, Device::KEYBOARD, "L").done);
    ASSERT_TRUE(Rebind(b.input, b.store, Controls::ATTACK, Device::KEYBOARD, "K").done);
    ASSERT_TRUE(Rebind(b.input, b.store, Controls::CAST, Device::KEYBOARD, "J").done);
    ASSERT_TRUE(Rebind(b.input, b.store, Controls::DROP, Device::GAMEPAD, "b").done);
    EXPECT_EQ(b.keys(Controls::ATTACK), std::vector<std::string>{"K"});
    EXPECT_EQ(b.keys(Controls::CAST), std::vector<std::string>{"J"});

    // An untouched set of defaults to compare with, so the expected lists follow
    // DefineGameControls and need no copy here.
    Bindings fresh;
    EXPECT_TRUE(ResetBindings(b.input, b.store));
    for (Control c : Platformer::REBINDABLE_CONTROLS) {
        EXPECT_EQ(b.input.KeysOf(c), fresh.input.KeysOf(c)) << b.input.ControlName(c);
        EXPECT_EQ(b.input.PadButtonsOf(c), fresh.input.PadButtonsOf(c)) << b.input.ControlName(c);
        // The stored entries have to go along with the live ones, since an entry left behind would
        // be applied again at the next start.
        for (Device d : {Device::KEYBOARD, Device::GAMEPAD}) EXPECT_FALSE(b.store.HasKey(BindingKey(b.input, c, d)));
    }
}

TEST(ControlBindings, StoredBindingsApplyAtStartAndABadOneKeepsItsDefaults) {
    testing_support::TempDir dir("frostbound-bindings");
    {
        // The inner block destroys this store before the engine starts, so the two do not hold
        // options.db open at the same time.
        SettingsStore options((dir.path / "options.db").string());
        // Attack and cast swapped: applied in either order, both hold.
        options.SetString("bind.attack.key", "K");
        // Judged one at a time against the defaults, K for Attack would be refused because Cast
        // still holds it. The stored entries have to be weighed together for the swap to hold.
        options.SetString("bind.cast.key", "J");
        options.SetString("bind.jump.pad", "b");
        options.SetString("bind.drop.key", "Escape");  // the menu's key: refused
        // An entry that is present but empty must not leave Left without a key.
        options.SetString("bind.left.key", "");
    }
    // The engine is given the path of settings.db, yet the bindings come from options.db in the
    // same directory, so the two files must stay side by side.
    auto e = testing_support::MakeTestEngine(testing_support::FixtureAssets(), (dir.path / "settings.db").string());
    const Input& input = e->input;
    EXPECT_EQ(input.KeysOf(Controls::ATTACK), std::vector<std::string>{"K"});
    EXPECT_EQ(input.KeysOf(Controls::CAST), std::vector<std::string>{"J"});
    EXPECT_EQ(input.PadButtonsOf(Controls::JUMP), std::vector<std::string>{"b"});
    EXPECT_EQ(input.KeysOf(Controls::JUMP), (std::vector<std::string>{"Space", "W", "Up"})) << "the other device keeps its defaults";
    // Drop and Left had the two unusable entries. Each falls back to its own defaults, while the
    // good entries beside them still take effect.
    EXPECT_EQ(input.KeysOf(Controls::DROP), (std::vector<std::string>{"S", "Down"}));
    EXPECT_EQ(input.KeysOf(Controls::LEFT), (std::vector<std::string>{"A", "Left"}));
    EXPECT_TRUE(e->log.Contains("options: 'bind.drop.key' ('Escape') is already bound to Menu; keeping the default"));
    EXPECT_TRUE(e->log.Contains("options: 'bind.left.key' is empty; keeping the default"));
}
