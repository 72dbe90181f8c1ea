/*
 * Runs a particle emitter: Play starts a cycle, Simulate ages the live particles and then emits
 * new ones, and Draw paints the survivors as squares. Bursts and the steady rate both go through
 * Emit, which calls EmitOne for each particle. The live list is shared by all of these and capped
 * by maxParticles. The Renderer tracks the component while it is enabled and supplies its random
 * seed.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/DataLimits.h"
#include "engine/core/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/render/Pose2D.h"
#include "engine/render/Renderer.h"

namespace engine {

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("emissionRate", &ParticleSystem::emissionRate, 0, limits::PARTICLES)
        .Field("bursts", &ParticleSystem::bursts)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .Field("gravityModifier", &ParticleSystem::gravityModifier)
        .Field("spreadAngle", &ParticleSystem::spreadAngle)
        .Field("shapeRadius", &ParticleSystem::shapeRadius)
        .Field("maxParticles", &ParticleSystem::maxParticles, 0, limits::PARTICLES)
        .Field("sortingLayerName", &ParticleSystem::sortingLayerName)
        .Field("sortingOrder", &ParticleSystem::sortingOrder)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop);
}

void ParticleBurst::Describe(RecordFields<ParticleBurst>& f) {
    f.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count, 0, limits::PARTICLES);
}

void FieldCodec<ParticleBurst>::Load(ParticleBurst& out, const Json& j, LoadContext& ctx) {
    RecordFields<ParticleBurst>::Of().Load(out, j, ctx);
}

// A plain number 2 becomes the range 2 to 2, which Pick returns unchanged. In a pair equal bounds
// are accepted, but [3, 1] is reported as a failure.
void FieldCodec<MinMax>::Load(MinMax& out, const Json& j, LoadContext& ctx) {
    float low = 0, high = 0;
    if (j.is_number()) {
        if (!ToFiniteFloat(j, low)) ctx.Fail("the number is out of range");
        out = MinMax(low);
        return;
    }
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        ctx.Fail("expected a number or [min, max]");
    if (!ToFiniteFloat(j[0], low) || !ToFiniteFloat(j[1], high)) ctx.Fail("a number is out of range");
    out = MinMax(low, high);
    if (out.max < out.min) ctx.Fail("[min, max] with max below min");
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    auto* r = engine().GetModule<Renderer>();
    if (!r) return;
    // Seeded on the first enable only, so switching the component off and on continues the random
    // sequence instead of restarting it.
    if (!seeded) {
        rng.seed(r->NextParticleSeed());
        seeded = true;
    }
    r->Track(*this);
}

void ParticleSystem::OnDisable() {
    if (auto* r = engine().GetModule<Renderer>()) r->Untrack(*this);
}

// Dropping the debt keeps a fraction of a particle owed by the previous run out of the new one.
void ParticleSystem::Play() {
    emitting = true;
    playedOut = false;
    cycleTime = 0;
    emitDebt = 0;
}

// Clearing playedOut makes isPlaying() false at once, even with particles still alive; after a
// cycle ends by itself it stays true until the last one dies.
void ParticleSystem::Stop() {
    emitting = false;
    playedOut = false;
}

void ParticleSystem::Clear() { live.clear(); }

// An empty or inverted range gives its low bound without advancing the generator.
float ParticleSystem::Pick(MinMax range) {
    if (range.max <= range.min) return range.min;
    return std::uniform_real_distribution<float>(range.min, range.max)(rng);
}

void ParticleSystem::EmitOne() {
    if (static_cast<int>(live.size()) >= maxParticles) return;
    const Pose2D pose = Pose2D::Of(transform());
    Particle p;
    const float spread = Pick(MinMax(-spreadAngle / 2, spreadAngle / 2));
    // Angle 0 points along +x, so 90 makes an unturned object emit upwards. With a spreadAngle of
    // 30 the result lies between 75 and 105 degrees.
    const float angle = (90 + pose.degrees + spread) * Mathf::Deg2Rad;
    const Vector2 dir{std::cos(angle), std::sin(angle)};
    p.position = Vector2(pose.position);
    if (shapeRadius > 0) {
        // The square root spreads particles evenly over the disc's area; without it they would
        // crowd the centre. A pick of 0.25 lands at half the radius, which encloses a quarter of
        // the area.
        const float a = Pick(MinMax(0, 2 * Mathf::PI)), r = shapeRadius * std::sqrt(Pick(MinMax(0, 1)));
        p.position += Vector2{std::cos(a), std::sin(a)} * r;
    }
    p.velocity = dir * Pick(startSpeed);
    // The floor keeps the lifetime above zero, because Draw divides by it.
    p.lifetime = std::max(Pick(startLifetime), 1e-3f);
    p.size = Pick(startSize);
    p.color = startColor;
    live.push_back(p);
}

void ParticleSystem::Emit(int count) {
    // Never more passes than there is room for, whatever a script asks.
    count = std::min(count, maxParticles - static_cast<int>(live.size()));
    // A negative count, or a full system, runs no passes.
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Older particles first: age, move, fall, die.
    const float g = -9.81f * gravityModifier;
    for (Particle& p : live) {
        p.age += dt;
        p.velocity.y += g * dt;
        p.position += p.velocity * dt;
    }
    // The dead go before anything is emitted, so their places under maxParticles are free in the
    // same step. New particles are added after the movement loop and first move in the next step.
    std::erase_if(live, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!emitting || dt <= 0) return;
    // The floor makes every pass of the loop below take some time off `to`, even when duration is
    // 0.
    const float length = std::max(duration, 1e-3f);
    // With a length of 1, cycleTime 0.9 and dt 0.3, the first pass covers [0.9, 1) and the second
    // [0, 0.2), leaving cycleTime at 0.2. A burst timed at or after the length does not fire.
    float from = cycleTime, to = cycleTime + dt;
    // Steps cover each cycle as [from, to) intervals, so every burst fires exactly once a cycle,
    // and a long frame that crosses the end of a cycle carries on into the next one.
    while (true) {
        const float end = std::min(to, length);
        for (const ParticleBurst& b : bursts)
            if (b.time >= from && b.time < end) Emit(b.count);
        // Owed particles beyond the cap would never fit; keeping them bounded keeps the cast below defined.
        emitDebt = std::min(emitDebt + emissionRate * (end - from), static_cast<float>(maxParticles) + 1);
        const int n = static_cast<int>(emitDebt);
        // The fraction carries over: 10 a second at 60 steps a second owes about 0.17 each step,
        // so one particle appears about every sixth step. Whole particles are written off even if
        // Emit has no room, so a full system builds up no backlog.
        emitDebt -= static_cast<float>(n);
        Emit(n);
        if (to < length) {
            cycleTime = to;
            return;
        }
        if (!looping) {
            cycleTime = length;
            emitting = false;
            playedOut = true;
            return;
        }
        from = 0;
        to -= length;
    }
}

Color ParticleSystem::ColorAt(float t) const {
    if (colorOverLifetime.empty()) return {1, 1, 1, 1};
    if (colorOverLifetime.size() == 1) return colorOverLifetime[0];
    const float x = Mathf::Clamp01(t) * static_cast<float>(colorOverLifetime.size() - 1);
    // Capping the index leaves a right neighbour for t = 1. With three colours, t = 0.75 gives x =
    // 1.5 and blends the second and third halfway; t = 1 gives i = 1 and a blend of 1, the last
    // colour.
    const size_t i = std::min(static_cast<size_t>(x), colorOverLifetime.size() - 2);
    return Color::Lerp(colorOverLifetime[i], colorOverLifetime[i + 1], x - static_cast<float>(i));
}

// Squares are painted in list order, and new particles join at the end, so younger ones cover
// older ones.
void ParticleSystem::Draw(DrawContext& ctx) {
    for (const Particle& p : live) {
        const Color over = ColorAt(p.age / p.lifetime);
        const Color c{p.color.r * over.r, p.color.g * over.g, p.color.b * over.b, p.color.a * over.a};
        if (c.a <= 0) continue;
        // At least one pixel, so tiny particles do not vanish; size 0.125 at 16 pixels a unit
        // gives 2. Side and corner are rounded to keep squares on whole pixels.
        const float side = std::max(1.0f, std::round(p.size * ctx.view.unit));
        const Vector2 at = ctx.view.ToTarget(p.position);
        ctx.device.FillRect({std::round(at.x - side / 2), std::round(at.y - side / 2), side, side}, c);
    }
}

}  // namespace engine
