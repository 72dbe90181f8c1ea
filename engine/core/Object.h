// The root of everything that lives in a scene (game objects and their components). Each object
// owns a lifeline that outlives it: Refs read the lifeline, so they see a destroyed object as empty.
#pragma once

#include <memory>
#include <string>

namespace engine {

class Object;

/// Shared by an object and every Ref to it; `target` becomes null when the object is freed.
struct Lifeline {
    Object* target = nullptr;
};

class Object {
public:
    Object() : lifeline(std::make_shared<Lifeline>(Lifeline{this})) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifeline->target = nullptr; }

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    /// True once Destroy has been asked for; the object stays usable until the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    const std::shared_ptr<Lifeline>& GetLifeline() const { return lifeline; }

private:
    friend class Engine;
    friend class Scene;
    std::shared_ptr<Lifeline> lifeline;
    std::string name_;
    bool destroyPending = false;
};

}  // namespace engine
