/*
 * Moves a bird by a small state machine: Update dispatches on birdBehavior every frame, and the
 * step methods move the transform towards nextPosition and act on arrival. Start picks the first
 * target, OnTriggerEnter2D switches to flight when the player enters the trigger, and
 * BirdTeethTheNWalk pauses a walk at each end. Animation changes go through ChangeAnimationState,
 * so the steps can ask for the same state on every frame.
 */
#include "game/mechanics/enemies/BirdController.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Engine.h"
#include "game/mechanics/enemies/BirdPath.h"

void BirdController::Describe(engine::TypeBuilder<BirdController>& t) {
    t.Field("birdPath", &BirdController::birdPath)
        .Field("speed", &BirdController::speed)
        .Field("birdBehavior", &BirdController::birdBehavior)
        .Field("birdFlyAway", &BirdController::birdFlyAway)
        .Field("birdColideWithObject", &BirdController::birdColideWithObject);
}

namespace {
engine::Vector2 Flat(engine::Vector3 v) { return {v.x, v.y}; }
}  // namespace

void BirdController::Start() {
    animator = gameObject().GetComponent<engine::Animator>();
    spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
    if (birdFlyAway && birdPath) {
        // The flight starts from wherever the level put the bird.
        birdPath->startPosition = transform().localPosition;
        nextPosition = Flat(birdPath->endPosition);
    } else if (birdBehavior == BIRD_BEHAVIOR::BIRD_WALK) {
        if (!birdPath) {
            log().Error("BirdController: " + gameObject().name() + " walks but has no birdPath");
            birdBehavior = BIRD_BEHAVIOR::BIRD_STANDING;
            return;
        }
        nextPosition = Flat(birdPath->endPosition);
    }
}

void BirdController::Update() {
    switch (birdBehavior) {
    case BIRD_BEHAVIOR::BIRD_STANDING: ChangeAnimationState(BIRD_IDLE); break;
    case BIRD_BEHAVIOR::BIRD_TEETH: ChangeAnimationState(BIRD_TEETH); break;
    case BIRD_BEHAVIOR::BIRD_WALK: WalkStep(); break;
    case BIRD_BEHAVIOR::BIRD_FLY:
        // Without a path to fly along (scared with only birdColideWithObject) it flaps where it is.
        if (!birdFlyAway || !birdPath) ChangeAnimationState(BIRD_FLY);
        else if (birdColideWithObject) LandingStep();
        else FlyAwayStep();
        break;
    }
}

void BirdController::ChangeAnimationState(std::string_view newState) {
    // Callers ask on every frame; without this test the clip would jump to a new random point each
    // time.
    if (newState == currentState) return;
    // Each bird starts somewhere in the first half of the clip, so a flock does not move in step.
    const float start = cosmeticRandom().Range(0.0f, 0.5f);
    if (animator) {
        animator->Play(newState, -1, start);
        animator->speed = 1;
    }
    currentState = newState;
}

void BirdController::WalkStep() {
    if (!birdPath) return;
    // MoveTowardsNext writes z as 0, so the path's points need z 0 as well for an arrival to be
    // recognised. A bird placed between the ends heads for endPosition first, as set in Start.
    const engine::Vector3 at = transform().localPosition;
    // The step below moves the bird off the end in this same frame, so each arrival pauses once.
    if (at == birdPath->startPosition) {
        nextPosition = Flat(birdPath->endPosition);
        StartRoutine(BirdTeethTheNWalk());
        if (spriteRenderer) spriteRenderer->flipX = false;
    }
    if (at == birdPath->endPosition) {
        nextPosition = Flat(birdPath->startPosition);
        StartRoutine(BirdTeethTheNWalk());
        if (spriteRenderer) spriteRenderer->flipX = true;
    }
    ChangeAnimationState(BIRD_WALK);
    MoveTowardsNext();
}

// While birdBehavior is BIRD_TEETH, Update does not call WalkStep, which is what keeps the bird in
// place for the second. WalkStep sets nextPosition before starting the routine, so the walk
// resumes towards the other end.
engine::Routine BirdController::BirdTeethTheNWalk() {
    ChangeAnimationState(BIRD_TEETH);
    birdBehavior = BIRD_BEHAVIOR::BIRD_TEETH;
    co_await engine::WaitForSeconds{1};
    ChangeAnimationState(BIRD_WALK);
    birdBehavior = BIRD_BEHAVIOR::BIRD_WALK;
}

void BirdController::FlyAwayStep() {
    ChangeAnimationState(BIRD_FLY);
    birdBehavior = BIRD_BEHAVIOR::BIRD_FLY;
    // Asked again every frame it is there; the first request is the one that falls due.
    if (transform().localPosition == birdPath->endPosition) engine().Destroy(gameObject(), 0.5f);
    // Once at the end this leaves the bird where it is, flapping for the half second until its
    // removal.
    MoveTowardsNext();
}

void BirdController::LandingStep() {
    // The position is tested before moving, so the frame that reaches the end still flaps and the
    // landing falls in the next update.
    if (transform().localPosition != birdPath->endPosition) {
        ChangeAnimationState(BIRD_FLY);
        MoveTowardsNext();
        return;
    }
    speed = 0.1f;
    ChangeAnimationState(BIRD_TEETH);
    birdBehavior = BIRD_BEHAVIOR::BIRD_TEETH;
    birdFlyAway = false;
}

void BirdController::MoveTowardsNext() {
    engine::Transform& t = transform();
    // The step is speed times frame time: 0.02 units for speed 1 and a frame of 0.02 s. The
    // arrival tests compare positions for equality, so the last step has to land on nextPosition
    // itself.
    const engine::Vector3 next = engine::Vector3::MoveTowards({t.localPosition.x, t.localPosition.y, 0},
                                                              {nextPosition.x, nextPosition.y, 0}, speed * time().deltaTime());
    t.localPosition = {next.x, next.y, 0};
}

void BirdController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // A bird with neither flag ignores the player, and so does one with birdFlyAway alone but no
    // path.
    if (birdColideWithObject || (birdFlyAway && birdPath)) birdBehavior = BIRD_BEHAVIOR::BIRD_FLY;
}
