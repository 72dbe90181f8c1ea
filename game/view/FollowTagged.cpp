#include "game/view/FollowTagged.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"

void FollowTagged::Describe(engine::TypeBuilder<FollowTagged>& t) { t.Field("tag", &FollowTagged::tag).Field("offset", &FollowTagged::offset); }

// After every Update, so it sits on where the target ended the frame, not where it began.
void FollowTagged::LateUpdate() {
    if (!target)
        if (engine::GameObject* found = engine().FindWithTag(tag)) target = found->transform();
    if (target) transform().SetPosition(target->position() + offset);
}
