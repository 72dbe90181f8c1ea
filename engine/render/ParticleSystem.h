// ParticleSystem: emits small coloured squares from its object, over time and in bursts, that fly
// with a start speed, fall with gravity, change colour over their life and die after their
// lifetime. Particles live in world space. Simulated after routines each frame in game time.
#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/FieldCodec.h"

namespace engine {

struct DrawContext;

/// A float picked between two bounds each time it is used; data gives a number or [min, max].
struct MinMax {
    float min = 0, max = 0;
    constexpr MinMax() = default;
    constexpr MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a plain number
    constexpr MinMax(float lo, float hi) : min(lo), max(hi) {}
};

template <>
struct FieldCodec<MinMax> {
    static void Load(MinMax& out, const Json& j, LoadContext& ctx);
};

/// `count` particles at once, `time` seconds into each cycle of the system.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    static void Describe(RecordFields<ParticleBurst>& f);
};

template <>
struct FieldCodec<ParticleBurst> {
    static void Load(ParticleBurst& out, const Json& j, LoadContext& ctx);
};

class ParticleSystem : public Component {
public:
    /// Seconds of one emission cycle.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    /// Particles a second while playing.
    float emissionRate = 10;
    std::vector<ParticleBurst> bursts;
    MinMax startLifetime{1};
    /// World units a second, along the emission direction.
    MinMax startSpeed{2};
    /// Side of a particle's square in world units (1/16 is one pixel).
    MinMax startSize{0.125f};
    Color startColor{1, 1, 1, 1};
    /// Colours over a particle's life, evenly spaced from birth to death, multiplied with its start colour; empty keeps it.
    std::vector<Color> colorOverLifetime;
    /// Multiples of the world's gravity (9.81 units/s² downwards).
    float gravityModifier = 0;
    /// The emission direction turns with the object: up, spread over `spreadAngle` degrees (360 for all ways).
    float spreadAngle = 30;
    /// Particles start anywhere within this radius of the object.
    float shapeRadius = 0;
    int maxParticles = 500;
    std::string sortingLayerName = "Effects";
    int sortingOrder = 0;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    /// Starts a cycle from its beginning (bursts fire again); particles alive stay.
    void Play();
    /// Stops emitting; particles alive finish their lives.
    void Stop();
    /// Removes every particle at once.
    void Clear();
    /// Emits `count` particles now.
    void Emit(int count);
    /// Emitting, or stopped by the end of its cycle with particles still alive.
    bool isPlaying() const { return emitting || (playedOut && !live.empty()); }
    bool isEmitting() const { return emitting; }
    int particleCount() const { return static_cast<int>(live.size()); }
    /// Seconds into the current cycle.
    float time() const { return cycleTime; }

    /// Advances by `dt` seconds of game time (the renderer calls it every frame).
    void Simulate(float dt);
    void Draw(DrawContext& ctx);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1, size = 0.125f;
        Color color;
    };
    float Pick(MinMax range);
    void EmitOne();
    Color ColorAt(float t) const;

    std::vector<Particle> live;
    std::minstd_rand rng{1};
    bool seeded = false;
    bool emitting = false;
    bool playedOut = false;  // the cycle ended by itself (not by Stop)
    float cycleTime = 0;
    float emitDebt = 0;
};

}  // namespace engine
