/*
 * Holds the steps that enemies share when they die, swing or show damage. AnimateAndDie is a
 * routine that does its visible work first, then waits and destroys the object, while the other
 * two act at once. Clips, templates and components that are absent are skipped, so an enemy may be
 * set up with only some of them.
 */
#include "game/mechanics/enemies/SkeletonController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/SkeletonAnim.h"
#include "game/mechanics/world/LootBoxSystem.h"
#include "game/ui/FloatingText.h"

namespace Platformer::Mechanics {

void SkeletonController::Describe(engine::TypeBuilder<SkeletonController>& t) {
    t.Field("hurthAudio", &SkeletonController::hurthAudio)
        .Field("weaponAudio", &SkeletonController::weaponAudio)
        .Field("deathAudio", &SkeletonController::deathAudio)
        .Field("damageFloatingText", &SkeletonController::damageFloatingText)
        .Field("damageCriticalFloatingText", &SkeletonController::damageCriticalFloatingText)
        .Method("PlaySwingAudio", &SkeletonController::PlaySwingAudio);
}

engine::Routine SkeletonController::AnimateAndDie(engine::Ref<engine::Animator> animator,
                                                  engine::Ref<engine::AudioSource> _audio) {
    // Loot comes before the wait, while the enemy still exists, and does not depend on the
    // animator or the sound.
    if (auto* loot = gameObject().GetComponent<LootBoxSystem>()) loot->Spawnner();
    if (animator) animator->SetBool(SkeletonAnim::Params::dying, true);
    if (_audio && deathAudio) _audio->PlayOneShot(deathAudio);
    co_await engine::WaitForSeconds{2};
    engine().Destroy(gameObject());
}

void SkeletonController::PlaySwingAudio() {
    if (!weaponAudio) return;
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->PlayOneShot(weaponAudio);
}

void SkeletonController::ShowFlTextDamage(int damage, bool isCritical) {
    // The normal template also switches the feature: without it a critical hit shows no number,
    // even if the critical template is set.
    if (!damageFloatingText) return;
    engine::GameObject* shown = isCritical ? damageCriticalFloatingText.get() : damageFloatingText.get();
    if (!shown) return;
    if (auto* text = shown->GetComponent<FloatingText>()) text->ShowFloatingText(std::to_string(damage), gameObject());
}

}  // namespace Platformer::Mechanics
