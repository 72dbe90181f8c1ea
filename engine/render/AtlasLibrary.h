// AtlasLibrary: the atlases loaded so far, found by sprite name "<atlas>/<sprite>", each loaded on
// first use and uploaded to the render device once. A missing atlas or sprite is warned about once
// ("render: ...") and then draws nothing.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Atlas.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class AssetDatabase;
class Log;

/// A sprite found in its atlas; both pointers live as long as the library's current generation.
struct SpriteHandle {
    const Atlas* atlas = nullptr;
    const AtlasSprite* sprite = nullptr;
    TextureId texture = 0;
    explicit operator bool() const { return sprite != nullptr; }
};

class AtlasLibrary {
public:
    AtlasLibrary(const AssetDatabase& assets, Log& log) : assets(assets), log(log) {}

    /// The sprite "<atlas>/<sprite>", or an empty handle when it cannot be found: warned once per
    /// name, naming `user` (the object that asked) when given.
    SpriteHandle Find(const std::string& spriteName, const std::string& user = "");
    /// Like Find, but throws LoadError naming the file and sprite instead of warning.
    SpriteHandle Require(const std::string& spriteName);
    /// The atlas `name`, loaded on first use (throws LoadError).
    const Atlas& Get(const std::string& name);
    /// Loads the atlas of the sprite "<atlas>/<sprite>" now if it is not yet; says nothing of a bad
    /// name or file (that is told when the sprite is asked for).
    void Preload(std::string_view spriteName);

    /// Textures are made on this device from now on (the old device's textures are forgotten, not freed).
    void SetDevice(RenderDevice* device);
    /// Drops everything loaded, so edited files are read again; handles from before become stale.
    void Forget();
    /// Changes whenever handles handed out earlier become stale.
    unsigned generation() const { return generation_; }

private:
    struct Entry {
        Atlas atlas;
        TextureId texture = 0;
    };
    Entry& Load(std::string_view name);
    SpriteHandle Lookup(const std::string& spriteName, bool throwOnError, const std::string& user);

    const AssetDatabase& assets;
    Log& log;
    RenderDevice* device = nullptr;
    // Found by views of the sprite name's parts, so a sprite that changes every few frames (an
    // animation) is looked up without building strings.
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> atlases;
    std::map<std::string, std::string, std::less<>> failed;  // atlas name -> why it could not be loaded
    std::set<std::string> warned;
    unsigned generation_ = 1;
};

}  // namespace engine
