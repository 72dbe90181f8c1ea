// LevelErrorPanel: a panel over the level that shows why a level file could not be read (the file,
// object and field the loader names), so a designer can fix the map and read it again (F5) without
// the game closing. Hidden until shown.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class Text;
template <class T>
class TypeBuilder;
}  // namespace engine

class LevelErrorPanel : public engine::Behaviour {
public:
    /// The panel itself, shown and hidden as a whole.
    engine::Ref<engine::GameObject> panel;
    /// The label that holds the message.
    engine::Ref<engine::Text> message;

    static void Describe(engine::TypeBuilder<LevelErrorPanel>& t);

    void Show(const std::string& text);
    void Hide();
    bool IsShown() const;
    /// The message shown, empty while hidden.
    std::string Shown() const;
};
