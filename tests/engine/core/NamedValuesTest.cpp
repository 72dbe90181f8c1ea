/*
 * Checks that scene files may give enumerations and layer masks by name or by number, and that a
 * wrong entry fails with a helpful message. LabelScene pastes a piece of JSON text into a small
 * scene, BuildScene reads it, and the tests look at the component fields or at the text of the
 * LoadError. Each case gets a fresh engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/ui/Text.h"
#include "game/mechanics/player/CharacterController2D.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using Platformer::Mechanics::CharacterController2D;
using testing_support::MakeTestEngine;

namespace {

// One object with a Text and a CharacterController2D whose fields come from `fields`.
Json LabelScene(const std::string& textField, const std::string& maskField) {
    // The pieces go in right after the type entry, so a piece that isn't empty must bring its own
    // leading comma. An empty one leaves the field out.
    return Json::parse(R"({"objects": [{"name": "Label", "components": [{"type": "Text")" + textField +
                       R"(}, {"type": "CharacterController2D")" + maskField + "}]}]}");
}

}  // namespace

TEST(NamedValues, EnumerationsAndLayerMasksReadNamesOrIntegers) {
    // The first two members are JSON source text, so a name carries its own quotes and a bare 5 is
    // read as a number.
    struct Case {
        const char* alignment;
        const char* mask;
        Text::Alignment expectedAlignment;
        int expectedMask;
    };
    // A mask has one bit per layer: Ground and Platform take bits 7 and 8, so 128 + 256 = 384, and
    // Player is bit 3, giving 8. An empty list gives 0. Alignments count from 0 at UpperLeft row
    // by row, which makes 5 MiddleRight.
    const Case cases[] = {
        {R"("MiddleCenter")", R"(["Ground", "Platform"])", Text::Alignment::MIDDLE_CENTER, 384},
        {"5", "384", Text::Alignment::MIDDLE_RIGHT, 384},
        {R"("LowerLeft")", R"("Ground, Platform")", Text::Alignment::LOWER_LEFT, 384},  // how Tiled writes a list
        {R"("UpperLeft")", R"(["Player"])", Text::Alignment::UPPER_LEFT, 8},
        {"0", "[]", Text::Alignment::UPPER_LEFT, 0},
    };
    for (const Case& c : cases) {
        auto e = MakeTestEngine();
        auto scene = e->assets.BuildScene("Named", LabelScene(std::string(", \"alignment\": ") + c.alignment,
                                                              std::string(", \"m_WhatIsGround\": ") + c.mask), "named.json");
        GameObject* label = scene->FindIncludingInactive("Label");
        EXPECT_EQ(label->GetComponent<Text>()->alignment, c.expectedAlignment) << c.alignment;
        EXPECT_EQ(label->GetComponent<CharacterController2D>()->m_WhatIsGround, c.expectedMask) << c.mask;
    }
}

TEST(NamedValues, UnknownNamesFailNamingThePlaceAndTheValidNames) {
    struct Case {
        const char* text;
        const char* mask;
        const char* expected;
    };
    // The nine alignments end at 8, so 9 is the first number refused, and true isn't taken for 1.
    // A mask may be a bare integer, but a list must hold names, so [7] fails.
    const Case cases[] = {
        {R"(, "alignment": "Centre")", "",
         "named.json: object 'Label', field 'Text.alignment': unknown name 'Centre' (valid: UpperLeft, UpperCenter, "
         "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)"},
        {R"(, "alignment": 9)", "", "field 'Text.alignment': no value 9 (valid: UpperLeft"},
        {R"(, "alignment": true)", "", "field 'Text.alignment': expected one of UpperLeft, "},
        {"", R"(, "m_WhatIsGround": ["Ground", "Lava"])",
         "field 'CharacterController2D.m_WhatIsGround': unknown layer 'Lava' (layers: Default, TransparentFX, Ignore Raycast, Player,"},
        {"", R"(, "m_WhatIsGround": "Ground, Lava")", "unknown layer 'Lava'"},
        {"", R"(, "m_WhatIsGround": [7])", "field 'CharacterController2D.m_WhatIsGround': expected a list of layer names"},
    };
    for (const Case& c : cases) {
        auto e = MakeTestEngine();
        try {
            e->assets.BuildScene("Named", LabelScene(c.text, c.mask), "named.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "loaded: " << c.text << c.mask;
        } catch (const LoadError& error) {
            // Searches for a part of the message, so a case can name just the piece it cares
            // about.
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
    }
}
