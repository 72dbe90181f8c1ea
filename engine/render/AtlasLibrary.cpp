/*
 * Caches atlases by name and hands out sprites from them. Find, Require, Get and Preload all go
 * through Load, which reads an atlas at most once per failure or success until Forget, apart from
 * a second read when a new device needs pixels already dropped. SetDevice and Forget raise the
 * generation, which tells holders of handles to look them up again.
 */
#include "engine/render/AtlasLibrary.h"

#include "engine/core/FieldCodec.h"
#include "engine/core/Log.h"

namespace engine {

AtlasLibrary::Entry& AtlasLibrary::Load(std::string_view name) {
    auto it = atlases.find(name);
    // Only a successful load enters `atlases`; a failure goes to `failed` and its text is thrown
    // again on later requests until Forget clears it.
    if (it == atlases.end()) {
        // A broken atlas is read once, not every frame something asks for one of its sprites.
        if (auto f = failed.find(name); f != failed.end()) throw LoadError(f->second);
        auto entry = std::make_unique<Entry>();
        try {
            entry->atlas = Atlas::Load(assets, std::string(name));
        } catch (const LoadError& e) {
            failed.emplace(name, e.what());
            throw;
        }
        it = atlases.emplace(name, std::move(entry)).first;
    }
    Entry& e = *it->second;
    // Without a device the pixels stay in memory, and the first request after SetDevice uploads
    // them.
    if (!e.texture && device) {
        // The pixels were given to an earlier device and dropped: read them again for this one.
        if (e.atlas.rgba.empty() && e.atlas.width > 0 && e.atlas.height > 0) e.atlas = Atlas::Load(assets, std::string(name));
        if (!e.atlas.rgba.empty()) {
            e.texture = device->CreateTexture(e.atlas.width, e.atlas.height, e.atlas.rgba.data(), false);
            device->SetBlendMode(e.texture, BlendMode::BLEND);
            // The device keeps its own copy; ours would only double the atlas in memory.
            if (e.texture) std::vector<std::uint8_t>().swap(e.atlas.rgba);
        }
    }
    return e;
}

const Atlas& AtlasLibrary::Get(const std::string& name) { return Load(name).atlas; }

// A failure is swallowed here but stays in `failed`, so the later Find or Require still reports it
// without reading the file again.
void AtlasLibrary::Preload(std::string_view spriteName) {
    const size_t slash = spriteName.find('/');
    if (slash == std::string_view::npos || slash == 0) return;
    try {
        Load(spriteName.substr(0, slash));
    } catch (const LoadError&) {
    }
}

SpriteHandle AtlasLibrary::Lookup(const std::string& spriteName, bool throwOnError, const std::string& user) {
    try {
        const std::string_view name = spriteName;
        const size_t slash = name.find('/');
        if (slash == std::string::npos || slash == 0 || slash + 1 == name.size())
            throw LoadError("render: '" + spriteName + "' is not a sprite name of the form \"<atlas>/<sprite>\"");
        Entry& e = Load(name.substr(0, slash));
        const std::string_view sprite = name.substr(slash + 1);
        const AtlasSprite* s = e.atlas.Find(sprite);
        if (!s) throw LoadError("render: " + e.atlas.file + " has no sprite '" + std::string(sprite) + "'");
        return {&e.atlas, s, e.texture};
    } catch (const LoadError& error) {
        if (throwOnError) throw;
        // insert reports true only for a new name, which limits the warning to one per sprite
        // name, whichever user asked first.
        if (warned.insert(spriteName).second) {
            std::string text = error.what();
            // The 8 characters of "render: " are cut because the warning adds that prefix itself,
            // ahead of the user.
            if (text.rfind("render: ", 0) == 0) text.erase(0, 8);
            log.Warning("render: " + (user.empty() ? "" : user + ": ") + text);
        }
        return {};
    }
}

SpriteHandle AtlasLibrary::Find(const std::string& spriteName, const std::string& user) {
    return Lookup(spriteName, false, user);
}

SpriteHandle AtlasLibrary::Require(const std::string& spriteName) { return Lookup(spriteName, true, ""); }

void AtlasLibrary::SetDevice(RenderDevice* newDevice) {
    device = newDevice;
    // A zero texture makes Load upload again on the next request for that atlas.
    for (auto& [name, entry] : atlases) entry->texture = 0;
    ++generation_;
}

void AtlasLibrary::Forget() {
    // Textures go first, as their ids are held only in the entries that clear() destroys.
    if (device)
        for (auto& [name, entry] : atlases)
            if (entry->texture) device->DestroyTexture(entry->texture);
    atlases.clear();
    failed.clear();
    warned.clear();
    ++generation_;
}

}  // namespace engine
