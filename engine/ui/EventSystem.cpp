/*
 * Turns each frame's pointer reports into calls on the behaviours of the object hit, then applies
 * navigation presses to the focused control. Process scales the reports to pixels, and
 * HandlePointer compares each down flag with the state kept per pointer id to pick press, hold,
 * release or hover. Handlers can destroy objects midway, so pressed, hovered and focused objects
 * are held as Ref.
 */
#include "engine/ui/EventSystem.h"

#include "engine/runtime/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

bool HasBehaviour(const GameObject& object) {
    for (const auto& c : object.GetAllComponents())
        if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->isActiveAndEnabled()) return true;
    return false;
}

// A control under a disabled canvas is hidden: the keys must not focus or press what cannot be seen.
bool Navigable(const Selectable& s) {
    if (!s.IsInteractable() || !s.navigable) return false;
    for (const Transform* t = &s.transform(); t; t = t->parent())
        if (const auto* canvas = t->gameObject().GetComponent<Canvas>(); canvas && !canvas->enabled()) return false;
    return true;
}

}  // namespace

EventSystem::EventSystem(Engine& engine) : engine(engine), navigation(&EventSystem::DefaultNavigation) {}

NavigationInput EventSystem::DefaultNavigation(const Input& input) {
    NavigationInput nav;
    const int horizontal = input.GetAxisDown("Horizontal"), vertical = input.GetAxisDown("Vertical");
    nav.left = horizontal < 0;
    nav.right = horizontal > 0;
    nav.up = vertical > 0;
    nav.down = vertical < 0;
    nav.submit = input.GetButtonDown("Submit");
    return nav;
}

// Drops the state silently: no up or exit events are sent.
void EventSystem::Reset() {
    pointers.clear();
    selected_.Reset();
}

GameObject* EventSystem::Raycast(const std::vector<UiNode>& nodes, Vector2 position, bool* hitAnything) const {
    if (hitAnything) *hitAnything = false;
    // Searched from the back, so of two overlapping graphics the later one in the list wins.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->graphic->raycastTarget || !RectContains(it->rect, position)) continue;
        // An earlier report this frame may have hidden it.
        if (!it->graphic->isActiveAndEnabled()) continue;
        if (hitAnything) *hitAnything = true;
        // The hit stops here even when nothing handles it: a panel shields what lies under it.
        Transform* canvasRoot = &it->canvas->transform();
        // Climbs from the graphic to its canvas, the canvas object included, so a label without a
        // behaviour passes the pointer to the button holding it.
        for (Transform* t = &it->graphic->transform(); t; t = t->parent()) {
            if (HasBehaviour(t->gameObject())) return &t->gameObject();
            if (t == canvasRoot) break;
        }
        return nullptr;
    }
    return nullptr;
}

template <class F>
void EventSystem::Send(GameObject* target, F&& call) {
    if (!target) return;
    Ref<GameObject> alive(target);
    const auto& components = target->GetAllComponents();
    for (size_t i = 0; i < components.size() && alive; ++i) {
        // Enabled state is read at each turn, so a behaviour switched off by an earlier handler
        // gets no call.
        auto* b = dynamic_cast<Behaviour*>(components[i].get());
        if (b && b->isActiveAndEnabled()) engine.Guard(*b, "a pointer event", [&] { call(*b); });
    }
}

void EventSystem::SetHovered(PointerState& state, int id, GameObject* now, const PointerEventData& data) {
    GameObject* before = state.hovered.get();
    if (before == now) return;
    if (before) {
        if (auto* s = before->GetComponent<Selectable>()) s->SetPointerOver(id, false);
        Send(before, [&](Behaviour& b) { b.OnPointerExit(data); });
    }
    state.hovered = now;
    // Only leaving sends an event; for the object entered, just its Selectable is told.
    if (now)
        if (auto* s = now->GetComponent<Selectable>()) s->SetPointerOver(id, true);
}

void EventSystem::HandlePointer(const std::vector<UiNode>& nodes, int id, Vector2 position, bool down) {
    PointerState& state = pointers[id];
    GameObject* hit = Raycast(nodes, position);
    PointerEventData data;
    data.pointerId = id;
    data.position = position;
    // A pointer neither down nor over anything gets zero delta, since a new state holds no earlier
    // position. Hovering at (96, 50) and then pressing at (100, 50) gives delta (4, 0) and press
    // position (100, 50).
    data.delta = state.down || state.hovered ? position - state.position : Vector2{};
    data.pressPosition = down && !state.down ? position : state.pressPosition;
    data.pointerPress = down && !state.down ? Ref<GameObject>(hit) : state.pressed;
    state.position = position;

    if (down && !state.down) {
        SetHovered(state, id, hit, data);
        state.down = true;
        state.pressPosition = position;
        state.pressed = hit;
        Send(hit, [&](Behaviour& b) { b.OnPointerDown(data); });
    } else if (down) {
        // Hover follows the pointer while it is held, but drags keep going to the object pressed,
        // even once the pointer has left it.
        SetHovered(state, id, hit, data);
        if (GameObject* pressed = state.pressed.get()) {
            Ref<GameObject> alive(pressed);
            for (size_t i = 0; alive && i < pressed->GetAllComponents().size(); ++i) {
                Component* c = pressed->GetAllComponents()[i].get();
                auto* drag = dynamic_cast<DragHandler*>(c);
                if (drag && c->isActiveAndEnabled()) engine.Guard(*c, "OnDrag", [&] { drag->OnDrag(data); });
            }
        }
    } else if (state.down) {
        GameObject* pressed = state.pressed.get();
        Send(pressed, [&](Behaviour& b) { b.OnPointerUp(data); });
        // OnPointerUp may have destroyed the object, which empties the Ref; a release over another
        // object is no click either.
        if (pressed && state.pressed.get() == pressed && hit == pressed)
            Send(pressed, [&](Behaviour& b) { b.OnPointerClick(data); });
        // A lifted finger is gone, so it leaves whatever it was over.
        SetHovered(state, id, nullptr, data);
        // Erasing comes last because state refers into the map; the next report with this id
        // starts afresh.
        pointers.erase(id);
    } else {
        SetHovered(state, id, hit, data);
    }
}

void EventSystem::Navigate(const NavigationInput& nav) {
    if (!nav.left && !nav.right && !nav.up && !nav.down && !nav.submit) return;
    std::vector<Selectable*>& all = selectables;
    engine.activeScene().FindObjectsOfType(all);
    std::erase_if(all, [](const Selectable* s) { return !Navigable(*s); });
    Selectable* current = selected_.get();
    // A focused control that became hidden or disabled loses the focus. The press that looks for a
    // starting control is used up here, so it neither submits nor moves.
    if (!current || !Navigable(*current)) {
        // Focus only starts at a control marked for it, so gameplay keys never reach HUD buttons.
        selected_.Reset();
        for (Selectable* s : all)
            if (s->selectFirst) {
                selected_ = s;
                break;
            }
        return;
    }
    if (nav.submit) {
        Ref<Selectable> alive(current);
        engine.Guard(*current, "OnSubmit", [&] { current->OnSubmit(); });
        if (!alive) return;
    }
    // Left wins over right, then up, then down: left and up together move left.
    const MoveDirection dir = nav.left ? MoveDirection::LEFT : nav.right ? MoveDirection::RIGHT
                              : nav.up ? MoveDirection::UP : MoveDirection::DOWN;
    // A submit alone would have fallen through to DOWN above, so it must stop here.
    if (!nav.left && !nav.right && !nav.up && !nav.down) return;
    // When the control takes the move itself by returning true, the focus stays put.
    if (current->OnMove(dir)) return;
    if (Selectable* next = current->FindSelectable(dir, all)) selected_ = next;
}

void EventSystem::Process(const std::vector<UiNode>& nodes, float width, float height) {
    // Copied: a handler may add pointer reports (a script feeding the next frame).
    reports.assign(engine.input.Pointers().begin(), engine.input.Pointers().end());
    for (const PointerInput& p : reports) HandlePointer(nodes, p.pointerId, {p.position.x * width, p.position.y * height}, p.down);
    if (navigation) Navigate(navigation(engine.input));
}

}  // namespace engine
