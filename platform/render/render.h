#pragma once
// What the world looks like: the orthographic Camera, SpriteRenderer (a named SVG sprite with a
// tint and a sorting order) and ParticleEmitter (simple particle effects, simulated here in the
// engine so that they run the same headless and on screen). The front end only draws them.

#include "platform/core/math.h"
#include "platform/core/script.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The world camera: it looks at its object's position and shows 2 * orthographicSize world
/// units of height across the game view (16:9, letterboxed into the window).
class Camera : public Component {
  public:
    static constexpr float kAspect = 16.0f / 9.0f;

    Camera() = default;
    explicit Camera(float size, Color background = Color::black())
        : orthographicSize(size), backgroundColor(background) {}

    /// Half the visible height, in world units.
    float orthographicSize = 5;
    Color backgroundColor = Color::black();

    /// Half the visible width and height, in world units.
    Vec2 halfExtents() const { return {orthographicSize * kAspect, orthographicSize}; }
    /// A world point as a fraction of the game view: (0, 0) bottom left, (1, 1) top right.
    Vec2 worldToViewport(Vec2 world) const;
    Vec2 viewportToWorld(Vec2 viewport) const;
};

/// Draws a sprite (assets/sprites/<name>.svg) centred on its object, rotated with it and sized
/// by its lossy scale; a negative x scale mirrors it. Drawn in sortingOrder, then far to near
/// (larger z first), then in hierarchy order.
class SpriteRenderer : public Component {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string spriteName, int order = 0, Color tint = Color::white())
        : sprite(std::move(spriteName)), color(tint), sortingOrder(order) {}

    std::string sprite;
    /// Multiplies the sprite's colours; alpha fades it.
    Color color = Color::white();
    int sortingOrder = 0;
    /// Hidden without being disabled (blinking); a disabled renderer draws nothing either.
    bool visible = true;
    /// World size at scale 1. Zero uses the sprite's own size: its SVG size at 100 px a unit.
    Vec2 size;
    /// Other sprites a script shows in its place in play (frames it steps through): drawn for
    /// the first time, they are ready like this one. Names that outlive the component.
    std::span<const std::string_view> alsoShows;

    bool shown() const { return visible && !sprite.empty() && isActiveAndEnabled(); }
};

enum class ParticleShape { Square, Circle, Sprite };
enum class ParticleSpace { World, Local };

/// How an emitter emits and how its particles move and change. Angles are degrees in the
/// emitter's frame (0 = +x, 90 = up); lengths in world units at an emitter scale of 1.
struct ParticleSettings {
    /// Particles per second while playing.
    float rate = 10;
    /// Particles at once when playing starts, and again after each burst interval.
    int burst = 0;
    /// Seconds between repeated bursts, drawn in [min, max]; 0 bursts only once.
    float burstIntervalMin = 0, burstIntervalMax = 0;
    /// Seconds of emission after play(); 0 emits until stop().
    float duration = 0;
    /// Seconds simulated at once when playing starts, so that rain is already falling.
    float prewarm = 0;

    float lifetimeMin = 1, lifetimeMax = 1;
    float speedMin = 1, speedMax = 1;
    float direction = 90;
    /// Half-angle of the emission cone (180: every way).
    float spread = 0;
    /// Half extents of the box, centred on the emitter, in which particles start.
    Vec2 area;
    /// World units per second squared, in world axes.
    Vec2 gravity;
    /// Fraction of the velocity lost per second.
    float drag = 0;
    /// Wobble along the x axis of the particles' space (snow): amplitude and cycles per second.
    float swayAmplitude = 0, swayFrequency = 0;

    float startSize = 0.2f, endSize = 0.2f;
    /// Each particle's size is multiplied by a factor drawn in [1 - jitter, 1 + jitter].
    float sizeJitter = 0;
    /// Extra length along the velocity per unit of speed (rain and wind streaks, sparks).
    float stretch = 0;
    float rotationMin = 0, rotationMax = 0;
    /// Degrees per second.
    float spinMin = 0, spinMax = 0;

    Color startColor = Color::white(), endColor = Color::white();
    /// When not empty, each particle's colours are multiplied by one entry drawn at random.
    std::vector<Color> palette;

    ParticleShape shape = ParticleShape::Square;
    /// The sprite drawn for ParticleShape::Sprite.
    std::string sprite;
    int maxParticles = 100;
    /// A repeated burst starts from one random point of the area and takes one palette entry
    /// for all its particles (fireworks).
    bool burstTogether = false;
    /// World: particles stay where they were emitted; Local: they move with the emitter.
    ParticleSpace space = ParticleSpace::World;
};

/// Ready-made looks, sized for a view about 34 units high; adjust the fields to taste.
namespace particle_looks {
/// Falling streaks over a box of the given half extents (place the emitter above the view).
ParticleSettings rain(Vec2 area);
ParticleSettings snow(Vec2 area);
/// Fast faint streaks blowing to the right, anywhere in the box (give it the whole view).
ParticleSettings wind(Vec2 area);
/// Whole-view white flashes at random intervals.
ParticleSettings lightning(Vec2 area);
/// Grey puffs that grow and fade, blown out along the emitter's direction.
ParticleSettings exhaust();
/// A burst of short bright streaks that fall.
ParticleSettings sparks();
/// Repeated round bursts of coloured sparks.
ParticleSettings fireworks();
/// Spinning coloured pieces that flutter down.
ParticleSettings confetti(Vec2 area);
} // namespace particle_looks

struct Particle {
    Vec2 position; ///< world or emitter-local, as the settings say
    Vec2 velocity;
    float age = 0, lifetime = 1;
    float sizeFactor = 1;
    float rotation = 0, spin = 0;
    float phase = 0; ///< of the sway, in cycles
    Color tint = Color::white();
};

/// A particle effect on its object. Plays when it becomes active (unless told not to), drops
/// its particles when deactivated, and draws its random numbers from the engine's visual stream.
class ParticleEmitter : public Script {
  public:
    ParticleEmitter() = default;
    /// Room for every particle at once is made here, with the scene, so that the first burst
    /// of an effect shown in play allocates nothing.
    explicit ParticleEmitter(ParticleSettings s, int order = 0)
        : settings(std::move(s)), sortingOrder(order) {
        particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    }
    /// Copies the settings; the copy starts with no particles, room for them made already
    /// (a spawned copy's first burst allocates nothing).
    ParticleEmitter(const ParticleEmitter& o)
        : Script(o), settings(o.settings), sortingOrder(o.sortingOrder),
          playOnEnable(o.playOnEnable) {
        particles_.reserve(static_cast<size_t>(std::max(0, settings.maxParticles)));
    }
    /// The same, for an emitter out of play (a destroyed copy the scene kept).
    ParticleEmitter& operator=(const ParticleEmitter& o) {
        Script::operator=(o);
        settings = o.settings;
        sortingOrder = o.sortingOrder;
        playOnEnable = o.playOnEnable;
        particles_.clear();
        playing_ = false;
        playedFor_ = emitDebt_ = 0;
        nextBurst_ = -1;
        return *this;
    }

    ParticleSettings settings;
    int sortingOrder = 0;
    bool playOnEnable = true;

    void play();
    /// Stops emitting; the particles alive finish their lives.
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// Removes every particle at once.
    void clear() { particles_.clear(); }
    /// Emits n particles now (up to maxParticles alive).
    void emit(int n);
    /// Advances emission and every particle by dt seconds of game time.
    void simulate(float dt);

    const std::vector<Particle>& particles() const { return particles_; }

    /// How one particle is drawn right now, in world units.
    struct Look {
        Vec2 centre;
        /// Half the length along `axis` and half the width across it.
        float halfLength = 0, halfWidth = 0;
        /// Unit vector of the particle's long side.
        Vec2 axis{1, 0};
        Color color;
    };
    Look look(const Particle& p) const;

  protected:
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    void emitOne(Vec2 offset, Color tint);
    Vec2 randomOffset();
    Color randomTint();
    void scheduleBurst();
    /// The emitter's scale, mirrored x and rotation applied to a local direction.
    Vec2 frameDirection(Vec2 local) const;

    std::vector<Particle> particles_;
    bool playing_ = false;
    float playedFor_ = 0;
    float emitDebt_ = 0;
    float nextBurst_ = -1; // seconds until the next repeated burst; negative: none
};

} // namespace eng
