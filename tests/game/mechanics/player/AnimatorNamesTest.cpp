/*
 * Checks the animator names held as constants in the game's headers against the shipped controller
 * assets. Parameters and states are first listed in tables, then each controller is loaded by name
 * through a test engine pointed at the real asset folder and the name is looked up in it.
 * Parameters are also compared by kind, while states need only exist. Creature controllers share
 * one set of parameters, so they are covered by a loop over their list instead of table rows.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "game/mechanics/enemies/CreatureAnim.h"
#include "game/mechanics/player/DoubleJumpAnim.h"
#include "game/mechanics/player/PlayerAnim.h"
#include "game/mechanics/player/SwingEffectAnim.h"
#include "game/mechanics/world/BreakableAnim.h"
#include "game/mechanics/world/LeverDoorAnim.h"
#include "game/mechanics/world/PadAnim.h"
#include "game/shop/BlackSmithAnim.h"
#include "tests/support/TestEngine.h"

using engine::AnimatorController;
using engine::AnimatorParameterType;
namespace Mechanics = Platformer::Mechanics;

// Every name code sets or plays must be in the shipped controller, with the kind code uses it as:
// the animator only warns about a missing or mistyped parameter, so a rename would go unnoticed.
TEST(AnimatorNames, EveryConstantExistsInItsControllerWithItsKind) {
    namespace P = Mechanics::PlayerAnim;
    namespace D = Mechanics::DoubleJumpAnim;
    namespace S = Mechanics::SwingEffectAnim;
    // One parameter as the code uses it. The same name may stand under several controllers, as
    // Jumping and Attacking do here, since each controller has parameters of its own.
    struct Parameter {
        std::string_view controller, name;
        AnimatorParameterType type;
    };
    // A constant added to one of the headers is not picked up by itself: it needs a row here, with
    // the type that matches the way the code sets it.
    const Parameter parameters[] = {
        {P::Controller, P::Params::Speed, AnimatorParameterType::FLOAT},
        {P::Controller, P::Params::Jumping, AnimatorParameterType::BOOL},
        {P::Controller, P::Params::hurt, AnimatorParameterType::TRIGGER},
        {P::Controller, P::Params::dead, AnimatorParameterType::BOOL},
        {P::Controller, P::Params::victory, AnimatorParameterType::TRIGGER},
        {P::Controller, P::Params::Attacking, AnimatorParameterType::TRIGGER},
        {P::Controller, P::Params::Cast, AnimatorParameterType::TRIGGER},
        {D::Controller, D::Params::Jumping, AnimatorParameterType::BOOL},
        {S::Controller, S::Params::Attacking, AnimatorParameterType::TRIGGER},
        {BreakableAnim::Chest, BreakableAnim::Params::Open, AnimatorParameterType::TRIGGER},
        {BreakableAnim::Chest, BreakableAnim::Params::Opened, AnimatorParameterType::BOOL},
        {PadAnim::JumpPad, PadAnim::Params::Launch, AnimatorParameterType::TRIGGER},
    };
    struct State {
        std::string_view controller, name;
    };
    const State states[] = {
        {P::Controller, P::States::Idle},   {P::Controller, P::States::Run},    {P::Controller, P::States::Jump},
        {P::Controller, P::States::Fall},   {P::Controller, P::States::Attack}, {P::Controller, P::States::Cast},
        {P::Controller, P::States::Hurt},   {P::Controller, P::States::Dead},   {P::Controller, P::States::Victory},
        {D::Controller, D::States::Idle},   {D::Controller, D::States::Puff},   {S::Controller, S::States::Idle},
        {S::Controller, S::States::Swing},
        {LeverDoorAnim::Lever, LeverDoorAnim::States::Switch_on}, {LeverDoorAnim::Lever, LeverDoorAnim::States::Switch_off},
        {LeverDoorAnim::Door, LeverDoorAnim::States::Open_door},  {LeverDoorAnim::Door, LeverDoorAnim::States::Close_door},
        {BlackSmithAnim::Controller, BlackSmithAnim::States::idle}, {BlackSmithAnim::Controller, BlackSmithAnim::States::action},
    };
    // Copied into a vector because the array has a fixed size, and the breakable props, which must
    // all have the same Break state, are appended from their own list.
    std::vector<State> allStates(std::begin(states), std::end(states));
    for (std::string_view prop : BreakableAnim::Props) allStates.push_back({prop, BreakableAnim::States::Break});

    auto e = testing_support::MakeTestEngine(FROSTBOUND_ASSET_ROOT);
    auto load = [&](std::string_view name) { return AnimatorController::Load(*e, std::string(name)); };
    for (const Parameter& p : parameters) {
        auto controller = load(p.controller);
        const int index = controller->FindParameter(p.name);
        // Must stop the test here: a missing parameter gives a negative index, which the next line
        // would use to read the parameters array.
        ASSERT_GE(index, 0) << p.controller << " has no parameter " << p.name;
        EXPECT_EQ(controller->parameters[index].type, p.type) << p.controller << "." << p.name;
    }
    // Nothing is read through the index here, so a missing state is only recorded and the
    // remaining ones are still checked.
    for (const State& s : allStates) EXPECT_GE(load(s.controller)->FindState(s.name), 0) << s.controller << " has no state " << s.name;

    namespace C = Mechanics::CreatureAnim;
    for (std::string_view controller : C::Controllers) {
        auto asset = load(controller);
        // Every creature controller must have all three, because the names are shared and not kept
        // per creature.
        for (auto [name, type] : {std::pair{C::Params::grounded, AnimatorParameterType::BOOL},
                                  std::pair{C::Params::velocityX, AnimatorParameterType::FLOAT},
                                  std::pair{C::Params::death, AnimatorParameterType::TRIGGER}}) {
            const int index = asset->FindParameter(name);
            ASSERT_GE(index, 0) << controller << " has no parameter " << name;
            EXPECT_EQ(asset->parameters[index].type, type) << controller << "." << name;
        }
    }
}
