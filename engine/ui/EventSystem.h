// EventSystem: routes pointers (the mouse and each finger) to the topmost user-interface element
// under them — down, up, click (released over the element it went down on), exit (left it, or
// lifted) and drags to controls that follow a pointer — and moves keyboard/gamepad focus between
// controls. Pointer reports come from Input: a report whose down flag differs from the pointer's
// state is a press or a release; one that matches it is a move.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class Engine;

/// This frame's navigation presses.
struct NavigationInput {
    bool left = false, right = false, up = false, down = false, submit = false;
};

class EventSystem {
public:
    using NavigationSource = std::function<NavigationInput(const Input&)>;

    explicit EventSystem(Engine& engine);

    /// Handles this frame's pointer reports (`width`×`height` is the output the positions are fractions of) and navigation.
    void Process(const std::vector<UiNode>& nodes, float width, float height);

    /// The element that receives a pointer at `position` (window pixels): the topmost graphic that takes
    /// pointers, or its nearest parent with a behaviour; null over nothing (or over a bare panel).
    GameObject* Raycast(const std::vector<UiNode>& nodes, Vector2 position, bool* hitAnything = nullptr) const;

    /// The control with keyboard/gamepad focus, or null.
    Selectable* selected() const { return selected_.get(); }
    void SetSelected(Selectable* selectable) { selected_ = selectable; }
    /// What counts as left/right/up/down/submit; by default the controls of the game's "Horizontal" and
    /// "Vertical" axes and its "Submit" button going down.
    void SetNavigationSource(NavigationSource source) { navigation = std::move(source); }
    static NavigationInput DefaultNavigation(const Input& input);
    /// Applies navigation presses now (a device module may call it with keys the controls do not carry).
    void Navigate(const NavigationInput& nav);

    /// Forgets every pointer and the focus (a scene is going away).
    void Reset();

private:
    struct PointerState {
        bool down = false;
        Vector2 position, pressPosition;
        Ref<GameObject> pressed, hovered;
    };
    void HandlePointer(const std::vector<UiNode>& nodes, int id, Vector2 position, bool down);
    template <class F>
    void Send(GameObject* target, F&& call);
    void SetHovered(PointerState& state, int id, GameObject* now, const PointerEventData& data);

    Engine& engine;
    std::map<int, PointerState> pointers;
    Ref<Selectable> selected_;
    NavigationSource navigation;
    // Kept from frame to frame so routing allocates nothing once warm.
    std::vector<PointerInput> reports;
    std::vector<Selectable*> selectables;
};

}  // namespace engine
