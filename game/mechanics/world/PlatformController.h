// PlatformController: a platform that shuttles between the two ends of its path at a constant
// speed, turning at once on arrival, and carries the player standing on it: the player rides as
// its child from landing on top until the contact ends (a jump, a step off the edge).
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {
struct Collision2D;
template <class T>
class TypeBuilder;
}  // namespace engine

class PlatformPath;

class PlatformController : public engine::Behaviour {
public:
    engine::Ref<PlatformPath> platformPath;
    /// Units a second.
    float speed = 0;
    engine::Vector2 nextPosition;

    static void Describe(engine::TypeBuilder<PlatformController>& t);

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

    /// The player riding on the platform, if any.
    engine::GameObject* rider() const { return riding.get(); }

private:
    void LetGo();

    engine::Ref<engine::GameObject> riding;
};
