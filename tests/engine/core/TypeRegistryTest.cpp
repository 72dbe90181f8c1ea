/*
 * Checks that the type registry notices a type registered with a base other than its nearest one.
 * Both CheckBases tests start from a fresh test engine and compare the report, joined into one
 * string, with the text expected. Registration order matters: a base has to be in the registry
 * before the type that names it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "tests/support/TestEngine.h"

using engine::Behaviour;
using engine::TypeRegistry;

namespace {

struct Pad : Behaviour {};
struct SpringPad : Pad {};
struct Hazard : Behaviour {
    // Pure virtual, so no Hazard can be made on its own; the cases still register it, because an
    // abstract type in the middle of a chain can be skipped too.
    virtual int Damage() const = 0;
};
struct Spikes : Hazard {
    int Damage() const override { return 10; }
};

// Ends each line with a newline, so an empty report gives "" and a single comparison pins the
// number, order and wording of the lines.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace

TEST(TypeRegistry, EngineAndGameTablesNameEachTypesNearestBase) {
    auto e = testing_support::MakeTestEngine();
    EXPECT_EQ(Joined(e->types.CheckBases()), "");
}

TEST(TypeRegistry, CheckBasesCatchesASkippedOrMissingBase) {
    struct Case {
        const char* what;
        std::function<void(TypeRegistry&)> add;
        const char* expected;  // the line that names the fault; empty when the table is right
    };
    const Case cases[] = {
        {"right", [](TypeRegistry& t) { t.Add<Pad, Behaviour>("Pad"); t.Add<SpringPad, Pad>("SpringPad"); }, ""},
        {"skips a registered base", [](TypeRegistry& t) { t.Add<Pad, Behaviour>("Pad"); t.Add<SpringPad, Behaviour>("SpringPad"); },
         "SpringPad derives from Pad, which its registered bases (Behaviour) skip\n"},
        {"names no base", [](TypeRegistry& t) { t.Add<Pad>("Pad"); }, "Pad derives from Behaviour, which its registered bases (none) skip\n"},
        {"abstract base skipped", [](TypeRegistry& t) { t.Add<Hazard, Behaviour>("Hazard"); t.Add<Spikes, Behaviour>("Spikes"); },
         "Spikes derives from Hazard, which its registered bases (Behaviour) skip\n"},
        {"abstract base without its own base",
         [](TypeRegistry& t) { t.Add<Hazard>("Hazard"); t.Add<Spikes, Hazard>("Spikes"); },
         "Spikes derives from Behaviour, which its registered bases (Hazard) skip\n"},
    };
    for (const Case& c : cases) {
        // A new engine for each case, since the cases register the same names, such as "Pad" and
        // "Hazard", again.
        auto e = testing_support::MakeTestEngine();
        c.add(e->types);
        EXPECT_EQ(Joined(e->types.CheckBases()), c.expected) << c.what;
    }
}

TEST(TypeRegistry, ABaseMustBeRegisteredFirst) {
    auto e = testing_support::MakeTestEngine();
    auto addOutOfOrder = [&] { e->types.Add<SpringPad, Pad>("SpringPad"); };
    EXPECT_THROW(addOutOfOrder(), std::logic_error) << "else it would quietly lose its base's fields";
    // The refused Add must leave no half-registered entry behind.
    EXPECT_EQ(e->types.Find("SpringPad"), nullptr);
}
