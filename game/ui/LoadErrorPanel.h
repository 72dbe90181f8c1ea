// LoadErrorPanel: the main menu's notice that a level could not be loaded. When the game came to the
// menu because a scene failed to load, it opens over the menu with the loader's message (the file,
// the object and the field) and a Back button; the rest of the menu waits until it is closed by
// click, touch, the focused Back button's submit, or the menu control (Escape, the gamepad's Start).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
class Selectable;
class Text;
}  // namespace engine

class LoadErrorPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> title, message;
    engine::Ref<engine::Button> back;

    /// Longest message shown; the log keeps the whole of a longer one.
    static constexpr size_t MAX_MESSAGE = 480;

    static void Describe(engine::TypeBuilder<LoadErrorPanel>& t);

    void Awake() override;
    void Update() override;

    /// Opens the panel with a scene's name and the reason it could not be loaded.
    void Show(const std::string& scene, const std::string& error);
    /// Closes the panel and gives the menu back (the Back button).
    void Close();
    bool IsOpen() const;

private:
    // The menu's controls that were usable when the panel opened.
    std::vector<engine::Ref<engine::Selectable>> paused;
};
