/*
 * Keeps the live input bindings and the stored ones in step for the rebindable controls. A rebind
 * is checked for conflicts, then stored, then applied to the input; a reset deletes the stored
 * entries and binds the defaults again. At start-up the stored entries are laid over the defaults,
 * which the input must already hold, since a control with no stored entry is left untouched.
 */
#include "game/options/ControlBindings.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/store/SettingsStore.h"
#include "game/GameControls.h"

namespace Platformer::Options {

namespace {

bool Rebindable(engine::Control control) {
    return std::find(std::begin(REBINDABLE_CONTROLS), std::end(REBINDABLE_CONTROLS), control) != std::end(REBINDABLE_CONTROLS);
}

// Focus up and confirm share keys with play by design; F3 and the rest of the fixed keys still count.
bool MenuOnly(engine::Control control) { return control == Controls::UP || control == Controls::SUBMIT; }

// The keys that open and close the menus never take a menu's confirm or focus key: Enter would then
// shut the options screen instead of pressing the button it is on, and the player could not reach
// their controls to put it right.
bool OpensMenus(engine::Control control) { return control == Controls::MENU || control == Controls::OPTIONS; }

// Ignores case, so 'k' conflicts with 'K'. The casts to unsigned char are needed because tolower
// is undefined for negative char values other than EOF.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void Unbind(engine::Input& input, engine::Control control, Device device) {
    if (device == Device::KEYBOARD) input.UnbindKeys(control);
    else input.UnbindPadButtons(control);
}

void Bind(engine::Input& input, engine::Control control, Device device, const std::string& name) {
    if (device == Device::KEYBOARD) input.BindKey(name, control);
    else input.BindPadButton(name, control);
}

// Unbinding first leaves `name` as the control's only binding on this device; the other device
// keeps its own.
void Replace(engine::Input& input, engine::Control control, Device device, const std::string& name) {
    Unbind(input, control, device);
    Bind(input, control, device, name);
}

std::vector<std::string> Defaults(engine::Control control, Device device) {
    return device == Device::KEYBOARD ? DefaultKeys(control) : DefaultPadButtons(control);
}

}  // namespace

std::string BindingKey(const engine::Input& input, engine::Control control, Device device) {
    // The control's name is part of the key, so renaming a control orphans the binding a player
    // stored under the old name.
    return "bind." + input.ControlName(control) + (device == Device::KEYBOARD ? ".key" : ".pad");
}

std::vector<std::string> BoundNames(const engine::Input& input, engine::Control control, Device device) {
    return device == Device::KEYBOARD ? input.KeysOf(control) : input.PadButtonsOf(control);
}

// The control's own bindings are skipped, so choosing the key it already has is no conflict. A key
// held only by SUBMIT is free for an ordinary control but refused for MENU or OPTIONS. `other` is
// written only when the result is true.
bool FindConflict(const engine::Input& input, engine::Control control, Device device, const std::string& name,
                  engine::Control& other) {
    const auto& bindings = device == Device::KEYBOARD ? input.keyBindings() : input.padButtonBindings();
    for (const engine::Input::Binding& b : bindings)
        if (b.control != control && (!MenuOnly(b.control) || OpensMenus(control)) && SameName(b.name, name)) {
            other = b.control;
            return true;
        }
    return false;
}

std::string ControlLabel(const engine::Input& input, engine::Control control) {
    if (control == Controls::FPS) return "Frame time";
    std::string label = input.ControlName(control);
    if (!label.empty()) label[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(label[0])));
    return label;
}

RebindResult Rebind(engine::Input& input, engine::SettingsStore& store, engine::Control control, Device device,
                    const std::string& name) {
    if (!Rebindable(control)) return {false, "'" + ControlLabel(input, control) + "' cannot be rebound"};
    if (name.empty()) return {false, "That cannot be bound"};
    engine::Control other{};
    if (FindConflict(input, control, device, name, other))
        return {false, "'" + name + "' is already bound to " + ControlLabel(input, other)};
    // Stored before it is applied, so a failed write leaves the live binding as it was.
    if (!store.SetString(BindingKey(input, control, device), name)) return {false, "The binding could not be saved"};
    Replace(input, control, device, name);
    return {true, {}};
}

bool ResetBindings(engine::Input& input, engine::SettingsStore& store) {
    engine::SettingsStore::Transaction group(store);
    bool ok = true;
    // DeleteKey stands before `&& ok` so that one failure does not short-circuit the deletions
    // that follow; Commit below is ordered the same way.
    for (engine::Control control : REBINDABLE_CONTROLS)
        for (Device device : {Device::KEYBOARD, Device::GAMEPAD}) ok = store.DeleteKey(BindingKey(input, control, device)) && ok;
    ok = group.Commit() && ok;
    // The live bindings go back to the defaults even when the store failed, so a false result
    // speaks of the store alone.
    for (engine::Control control : REBINDABLE_CONTROLS)
        for (Device device : {Device::KEYBOARD, Device::GAMEPAD}) {
            Unbind(input, control, device);
            for (const std::string& name : Defaults(control, device)) Bind(input, control, device, name);
        }
    return ok;
}

// Works in passes: collect the stored entries, unbind their controls, bind what does not conflict,
// then restore defaults to the refused. Say jump defaults to J and attack to K, and the player
// swapped them: without the unbinding pass, jump's stored K would be refused because attack still
// held it.
void ApplyStoredBindings(engine::Input& input, const engine::SettingsStore& store, engine::Log* log) {
    struct Stored {
        engine::Control control;
        Device device;
        std::string name;
    };
    std::vector<Stored> stored;
    for (engine::Control control : REBINDABLE_CONTROLS)
        for (Device device : {Device::KEYBOARD, Device::GAMEPAD}) {
            const std::string key = BindingKey(input, control, device);
            if (store.HasKey(key)) stored.push_back({control, device, store.GetString(key)});
        }
    // The defaults of every rebound control go first, so that two controls that swapped keys apply in any order.
    for (const Stored& s : stored) Unbind(input, s.control, s.device);
    // Holds pointers into `stored`, which must not grow from here on. Entries bind in the order of
    // REBINDABLE_CONTROLS, so when two name the same key the earlier control gets it and the later
    // one lands here.
    std::vector<const Stored*> refused;
    for (const Stored& s : stored) {
        engine::Control other{};
        std::string why;
        if (s.name.empty()) why = "is empty";
        else if (FindConflict(input, s.control, s.device, s.name, other)) why = "('" + s.name + "') is already bound to " + ControlLabel(input, other);
        if (why.empty()) {
            Bind(input, s.control, s.device, s.name);
            continue;
        }
        if (log) log->Warning("options: '" + BindingKey(input, s.control, s.device) + "' " + why + "; keeping the default");
        refused.push_back(&s);
    }
    // A refused one gets its defaults back, less any that a stored binding has taken since.
    for (const Stored* s : refused)
        for (const std::string& name : Defaults(s->control, s->device))
            if (engine::Control other{}; !FindConflict(input, s->control, s->device, name, other)) Bind(input, s->control, s->device, name);
}

}  // namespace Platformer::Options
