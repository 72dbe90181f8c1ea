// ErrorPanel: the one notice the game gives when level data cannot be read, with the file, object and
// field the loader names. On the main menu (after a broken level sent the game there) it opens over
// the menu with a Back button, and the rest of the menu waits until it is closed by click, touch,
// the focused Back button's submit, the menu control or a phone's back button. Over a designer's
// level (--level) it says how to read the map again (F5) and stays until a read works.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
class Button;
class Selectable;
class Text;
}  // namespace engine

class ErrorPanel : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Text> title, message;
    engine::Ref<engine::Button> back;
    /// Opens by itself when the scene came up because another failed to load (the main menu's).
    bool showsLoadFailure = false;

    /// Longest message shown; the log keeps the whole of a longer one.
    static constexpr size_t MAX_MESSAGE = 480;

    static void Describe(engine::TypeBuilder<ErrorPanel>& t);

    void Awake() override;
    void Update() override;

    /// Over the menu: a scene's name and the reason it could not be loaded, with Back to close it.
    void ShowLoadFailure(const std::string& scene, const std::string& error);
    /// Over a designer's level: why its map could not be read and how to read it again; no Back.
    void ShowLevelError(const std::string& error);
    /// Closes the panel and gives the menu back (the Back button).
    void Close();
    bool IsOpen() const;
    /// Open now, or closed by a key this frame: that press was the panel's.
    bool OwnsMenuKey() const;
    /// The message shown, empty while closed.
    std::string Shown() const;

private:
    void Open(const std::string& heading, const std::string& text, bool closable);

    // The scene's controls that were usable when the panel opened.
    std::vector<engine::Ref<engine::Selectable>> paused;
    long closedAt = -1;
};
