/*
 * Converts points between the world and the camera's view, and runs particle effects from emission
 * to drawn shape. play() starts an emitter; simulate() then ages and moves the live particles,
 * removes the dead and emits new ones by rate and by timed bursts. look() works out how a particle
 * appears from its age without changing it. Random draws come from visualRandom(), and nothing is
 * emitted or advanced while the engine is not drawn. The functions at the end fill in settings for
 * ready-made effects.
 */
#include "platform/render/render.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

#include <algorithm>

namespace eng {

// ---- Camera -------------------------------------------------------------------------------

Vec2 Camera::worldToViewport(Vec2 world) const {
    // The object's rotation and scale play no part. With orthographicSize 5, a point 5 units above
    // the camera gives y = 0.5 + 5 / 10 = 1, the top edge. Points out of view fall outside 0..1,
    // and a size of zero would divide by zero.
    Vec2 half = halfExtents();
    Vec2 rel = world - gameObject().position().xy();
    return {0.5f + rel.x / (2 * half.x), 0.5f + rel.y / (2 * half.y)};
}

Vec2 Camera::viewportToWorld(Vec2 viewport) const {
    Vec2 half = halfExtents();
    Vec2 rel{(viewport.x - 0.5f) * 2 * half.x, (viewport.y - 0.5f) * 2 * half.y};
    return gameObject().position().xy() + rel;
}

// ---- ParticleEmitter ----------------------------------------------------------------------

namespace {

Color multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

Vec2 unitAt(float degrees) {
    return {std::cos(degrees * kDegToRad), std::sin(degrees * kDegToRad)};
}

} // namespace

// Starts the clocks again but keeps particles still alive, so a second call adds another burst to
// them. playing_ is set before the drawn() test, so isPlaying() is true even when nothing is
// drawn.
void ParticleEmitter::play() {
    playing_ = true;
    playedFor_ = 0;
    emitDebt_ = 0;
    if (!engine().drawn()) return; // nobody would ever see them
    emit(settings.burst);
    scheduleBurst();
}

// The -1 fails simulate()'s nextBurst_ >= 0 test, which is how a single burst stays single.
void ParticleEmitter::scheduleBurst() {
    bool repeats = settings.burst > 0 && settings.burstIntervalMax > 0;
    nextBurst_ = repeats
                     ? visualRandom().range(settings.burstIntervalMin, settings.burstIntervalMax)
                     : -1.0f;
}

// With burstTogether, all n particles of a call share one start point and tint, whether the call
// comes from a burst, the rate or a script.
void ParticleEmitter::emit(int n) {
    if (n <= 0 || !engine().drawn()) return;
    if (!settings.burstTogether) {
        for (int i = 0; i < n; ++i) emitOne(randomOffset(), randomTint());
        return;
    }
    Vec2 origin = randomOffset();
    Color tint = randomTint();
    for (int i = 0; i < n; ++i) emitOne(origin, tint);
}

Vec2 ParticleEmitter::randomOffset() {
    const Vec2 a = settings.area;
    // Braces evaluate left to right, so x is drawn before y and a given random stream gives the
    // same offsets.
    return {visualRandom().range(-a.x, a.x), visualRandom().range(-a.y, a.y)};
}

Color ParticleEmitter::randomTint() {
    const auto& pal = settings.palette;
    if (pal.empty()) return Color::white();
    // Relies on the integer range() leaving out its upper bound, which would be one past the last
    // entry.
    return pal[static_cast<size_t>(visualRandom().range(0, static_cast<int>(pal.size())))];
}

// Subtracting the transformed origin removes the object's position and leaves its rotation and
// scale. At (10, 0) turned by 90 degrees, local (1, 0) maps to (10, 1), which gives the direction
// (0, 1).
Vec2 ParticleEmitter::frameDirection(Vec2 local) const {
    const GameObject& o = gameObject();
    return o.transformPoint(local) - o.transformPoint({});
}

void ParticleEmitter::emitOne(Vec2 offset, Color tint) {
    const ParticleSettings& s = settings;
    // At the limit the new particle is dropped; older ones are not replaced.
    if (static_cast<int>(particles_.size()) >= s.maxParticles) return;
    Random& rng = visualRandom();
    Particle p;
    float angle = s.direction + rng.range(-s.spread, s.spread);
    Vec2 velocity = unitAt(angle) * rng.range(s.speedMin, s.speedMax);
    // The floor keeps look() from dividing age by zero.
    p.lifetime = std::max(1e-3f, rng.range(s.lifetimeMin, s.lifetimeMax));
    p.sizeFactor = rng.range(1 - s.sizeJitter, 1 + s.sizeJitter);
    p.rotation = rng.range(s.rotationMin, s.rotationMax);
    p.spin = rng.range(s.spinMin, s.spinMax);
    p.phase = rng.value();
    p.tint = tint;
    // World particles take the emitter's transform once, here, and no longer follow it. Local ones
    // stay in its frame and look() applies the transform at each draw; doing both would apply it
    // twice.
    if (s.space == ParticleSpace::World) {
        p.position = gameObject().transformPoint(offset);
        p.velocity = frameDirection(velocity);
        // A mirrored object has a negative x scale, but a size must stay positive.
        p.sizeFactor *= std::fabs(gameObject().lossyScale().x);
        p.rotation += gameObject().rotation();
    } else {
        p.position = offset;
        p.velocity = velocity;
    }
    particles_.push_back(p);
}

// Dead particles go before new ones come, so their places under maxParticles are free again. New
// particles first move on the next call.
void ParticleEmitter::simulate(float dt) {
    if (dt <= 0 || (particles_.empty() && !playing_)) return; // nothing alive, nothing to emit
    if (!engine().drawn()) return;
    Vec2 gravity = settings.gravity;
    // Gravity is given in world axes, but these particles move in the emitter's frame. For an
    // emitter turned by 90 degrees, world (0, -1) becomes local (-1, 0).
    if (settings.space == ParticleSpace::Local) {
        const GameObject& o = gameObject();
        Vec2 origin = o.position().xy();
        gravity = o.inverseTransformPoint(origin + gravity) - o.inverseTransformPoint(origin);
    }
    // Drag 1.5 over 0.1 s keeps 0.85 of the velocity. The clamp makes a very long step stop a
    // particle instead of reversing it.
    float keep = std::max(0.0f, 1 - settings.drag * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = (p.velocity + gravity * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    playedFor_ += dt;
    // The fraction of a particle is carried to the next call. At rate 10 and steps of 0.25 s, 2.5
    // are owed: 2 come out now, and 3 on the next call.
    emitDebt_ += settings.rate * dt;
    int due = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(due);
    emit(due);
    // At most one timed burst per call, and the next interval counts from this step, so a long
    // step does not release several.
    if (nextBurst_ >= 0 && (nextBurst_ -= dt) <= 0) {
        emit(settings.burst);
        scheduleBurst();
    }
    if (settings.duration > 0 && playedFor_ >= settings.duration) playing_ = false;
}

ParticleEmitter::Look ParticleEmitter::look(const Particle& p) const {
    const ParticleSettings& s = settings;
    const GameObject& o = gameObject();
    float t = clamp01(p.age / p.lifetime);
    Vec2 pos = p.position;
    // Sway moves the drawn point and leaves p.position alone, so it does not build up from frame
    // to frame.
    if (s.swayAmplitude != 0)
        pos.x += s.swayAmplitude * std::sin(2 * kPi * (p.phase + p.age * s.swayFrequency));

    bool local = s.space == ParticleSpace::Local;
    // World particles got the emitter's scale in emitOne().
    float scale = local ? std::fabs(o.lossyScale().x) : 1.0f;
    Vec2 velocity = local ? frameDirection(p.velocity) : p.velocity;
    float size = lerp(s.startSize, s.endSize, t) * p.sizeFactor * scale;

    Look look;
    look.centre = local ? o.transformPoint(pos) : pos;
    look.halfWidth = look.halfLength = size / 2;
    look.color = multiply(lerp(s.startColor, s.endColor, t), p.tint);
    float speed = velocity.length();
    // A stretched particle points along its velocity and ignores its rotation. At speed 30 and
    // stretch 0.05 it is 1.5 units longer, 0.75 on each half. Near zero speed there is no
    // direction to divide out.
    if (s.stretch > 0 && speed > 1e-4f) {
        look.axis = velocity / speed;
        look.halfLength += speed * s.stretch / 2;
    } else {
        look.axis = unitAt(p.rotation + (local ? o.rotation() : 0.0f));
    }
    return look;
}

void ParticleEmitter::onEnable() {
    // Room for every particle at once, kept from then on: emitting never allocates.
    particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    // Prewarming needs playing_ set, so it follows play(), and it uses up part of any duration. A
    // later play() call by itself does not prewarm.
    if (!playOnEnable) return;
    play();
    constexpr float kStep = 1.0f / 30;
    for (float t = 0; t < settings.prewarm; t += kStep) simulate(kStep);
}

void ParticleEmitter::onDisable() {
    playing_ = false;
    clear();
}

void ParticleEmitter::update() {
    simulate(time().deltaTime());
}

// ---- Ready-made looks ---------------------------------------------------------------------

namespace particle_looks {

namespace {
/// Particles per second for a box, so that wider boxes stay as dense.
float perWidth(Vec2 area, float perUnit) {
    // area.x is half the width: 30 at 9 per unit gives 60 * 9 = 540 a second.
    return std::max(1.0f, 2 * area.x * perUnit);
}
} // namespace

// The prewarm equals the longest lifetime, so the fall is already at its steady density when first
// shown. A half width of 30 keeps about 540 * 1.15 = 621 streaks alive, under the limit of 800.
ParticleSettings rain(Vec2 area) {
    ParticleSettings s;
    s.area = area;
    s.rate = perWidth(area, 9);
    s.lifetimeMin = 1.0f, s.lifetimeMax = 1.3f;
    s.speedMin = 26, s.speedMax = 32;
    s.direction = -100, s.spread = 2;
    s.startSize = s.endSize = 0.07f;
    s.stretch = 0.05f;
    s.startColor = s.endColor = {0.75f, 0.82f, 1.0f, 0.55f};
    s.maxParticles = 800;
    s.prewarm = 1.3f;
    return s;
}

ParticleSettings snow(Vec2 area) {
    ParticleSettings s;
    s.area = area;
    s.rate = perWidth(area, 1.5f);
    s.lifetimeMin = 7, s.lifetimeMax = 9;
    s.speedMin = 2, s.speedMax = 3.5f;
    s.direction = -95, s.spread = 10;
    s.swayAmplitude = 0.6f, s.swayFrequency = 0.3f;
    s.startSize = s.endSize = 0.28f;
    s.sizeJitter = 0.4f;
    s.startColor = s.endColor = {1, 1, 1, 0.9f};
    s.shape = ParticleShape::Circle;
    s.maxParticles = 800;
    s.prewarm = 8;
    return s;
}

ParticleSettings wind(Vec2 area) {
    ParticleSettings s;
    s.area = area;
    // 4 * x * y is the full area of the box. Half extents of 30 by 17 give 2040 square units and
    // about 82 streaks a second.
    s.rate = std::max(1.0f, 4 * area.x * area.y * 0.04f);
    s.lifetimeMin = 0.4f, s.lifetimeMax = 0.7f;
    s.speedMin = 30, s.speedMax = 40;
    s.direction = 0, s.spread = 2;
    s.startSize = s.endSize = 0.08f;
    s.stretch = 0.1f;
    s.startColor = {1, 1, 1, 0.5f};
    s.endColor = {1, 1, 1, 0};
    s.maxParticles = 200;
    s.prewarm = 1;
    return s;
}

// Each flash is one motionless square as wide as the longer side of the box. Here area sets the
// size, not the start positions. A flash lasts 0.2 s and the next comes at least 2.5 s later, so
// they do not overlap.
ParticleSettings lightning(Vec2 area) {
    ParticleSettings s;
    s.rate = 0;
    s.burst = 1;
    s.burstIntervalMin = 2.5f, s.burstIntervalMax = 6;
    s.lifetimeMin = s.lifetimeMax = 0.2f;
    s.speedMin = s.speedMax = 0;
    s.startSize = s.endSize = 2 * std::max(area.x, area.y);
    s.startColor = {1, 1, 1, 0.75f};
    s.endColor = {1, 1, 1, 0};
    s.maxParticles = 2;
    return s;
}

ParticleSettings exhaust() {
    ParticleSettings s;
    s.rate = 30;
    s.lifetimeMin = 0.5f, s.lifetimeMax = 0.8f;
    s.speedMin = 1.5f, s.speedMax = 2.5f;
    s.direction = 180, s.spread = 12;
    s.gravity = {0, 1};
    s.drag = 1.5f;
    s.startSize = 0.4f, s.endSize = 1.2f;
    s.sizeJitter = 0.3f;
    s.startColor = {0.55f, 0.55f, 0.55f, 0.7f};
    s.endColor = {0.8f, 0.8f, 0.8f, 0};
    s.shape = ParticleShape::Circle;
    s.maxParticles = 60;
    return s;
}

// One burst per play(), as no interval is set. The limit of 60 holds two full bursts of 24; a
// third while both live is cut to 12.
ParticleSettings sparks() {
    ParticleSettings s;
    s.rate = 0;
    s.burst = 24;
    s.lifetimeMin = 0.3f, s.lifetimeMax = 0.6f;
    s.speedMin = 6, s.speedMax = 14;
    s.direction = 90, s.spread = 180;
    s.gravity = {0, -20};
    s.drag = 1;
    s.startSize = 0.16f, s.endSize = 0.06f;
    s.stretch = 0.03f;
    s.startColor = {1, 0.95f, 0.6f, 1};
    s.endColor = {1, 0.4f, 0.1f, 0};
    s.maxParticles = 60;
    return s;
}

// The start colour is white so that the palette entry shows unchanged. With bursts at least 0.6 s
// apart and lives up to 1.5 s, about three bursts overlap, 180 particles out of 400.
ParticleSettings fireworks() {
    ParticleSettings s;
    s.rate = 0;
    s.burst = 60;
    s.burstIntervalMin = 0.6f, s.burstIntervalMax = 1.1f;
    s.burstTogether = true;
    s.area = {6, 3};
    s.lifetimeMin = 1.0f, s.lifetimeMax = 1.5f;
    s.speedMin = 7, s.speedMax = 12;
    s.direction = 90, s.spread = 180;
    s.gravity = {0, -4};
    s.drag = 1;
    s.startSize = 0.45f, s.endSize = 0.15f;
    s.stretch = 0.03f;
    s.startColor = Color::white();
    s.endColor = {1, 1, 1, 0};
    s.palette = {Color::hex(0xff4040), Color::hex(0xffd040), Color::hex(0x40ff80),
                 Color::hex(0x40c0ff), Color::hex(0xff60ff)};
    s.shape = ParticleShape::Circle;
    s.maxParticles = 400;
    return s;
}

// Stretch stays 0, because look() would otherwise ignore the spin. Beyond a half width of about 21
// the limit of 300, not the rate, sets how dense it gets.
ParticleSettings confetti(Vec2 area) {
    ParticleSettings s;
    s.area = area;
    s.rate = perWidth(area, 2);
    s.lifetimeMin = 3, s.lifetimeMax = 4;
    s.speedMin = 2, s.speedMax = 4;
    s.direction = -90, s.spread = 30;
    s.gravity = {0, -1};
    s.drag = 0.5f;
    s.swayAmplitude = 0.4f, s.swayFrequency = 0.8f;
    s.startSize = s.endSize = 0.35f;
    s.rotationMin = 0, s.rotationMax = 360;
    s.spinMin = -360, s.spinMax = 360;
    s.palette = {Color::hex(0xff3b3b), Color::hex(0xffd23b), Color::hex(0x3bff6e),
                 Color::hex(0x3bb6ff), Color::hex(0xc43bff)};
    s.maxParticles = 300;
    return s;
}

} // namespace particle_looks

} // namespace eng
