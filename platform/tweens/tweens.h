#pragma once
// Tweens: properties of objects and widgets moving to a target over time along an ease or an
// animation curve, in game time unless set to real time. Each tween belongs to its target:
// when the target is destroyed the tween stops without a word. A new tween of the same target
// and property replaces the running one. Tweens advance once per frame, after the routines;
// a finished tween lands exactly on its target value.

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tweens/ease.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

namespace eng {

class Engine;
class GameObject;
class Widget;
class AlphaGroup;
class Tweens;

enum class LoopMode {
    Restart, ///< every loop runs from the start value to the target
    Yoyo,    ///< every other loop runs back
};

/// Handle to one tween, for setting it up or ending it. Everything is a no-op once the tween
/// has ended (or for a default-constructed handle).
class Tween {
  public:
    Tween() = default;

    /// The default ease is OutQuad.
    Tween& setEase(Ease ease);
    /// Maps normalised time (0..1) to progress (0 = start value, 1 = target) instead of the ease.
    Tween& setCurve(const AnimationCurve& curve);
    /// Waits before starting; the start value is read when the wait is over.
    Tween& setDelay(float seconds);
    /// Plays count times in all; -1 plays forever.
    Tween& setLoops(int count, LoopMode mode = LoopMode::Restart);
    Tween& onComplete(std::function<void()> callback);
    /// Runs on unscaled (real) time, unaffected by slow motion and pause.
    Tween& setRealTime(bool on = true);
    /// Ends the tween where it is, or (complete) at its end value with its completion callback.
    void kill(bool complete = false);
    bool isActive() const;

  private:
    friend class Tweens;
    Tween(Tweens* owner, std::uint32_t index, std::uint32_t generation)
        : owner_(owner), index_(index), generation_(generation) {}

    Tweens* owner_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

class Tweens {
  public:
    explicit Tweens(Engine& engine);
    Tweens(const Tweens&) = delete;

    Tween moveLocal(GameObject& object, Vec3 to, float duration);
    /// World position; replaces (and is replaced by) moveLocal and shakePosition of the object.
    Tween move(GameObject& object, Vec3 to, float duration);
    Tween scale(GameObject& object, Vec3 to, float duration);
    /// Local rotation in degrees, straight from the current angle (no wrapping).
    Tween rotate(GameObject& object, float toDegrees, float duration);
    /// Shakes the local position around where it is when the shake starts and ends exactly
    /// there. strength: the largest offset per axis; vibrato: changes of direction per second;
    /// randomness: 0 shakes back and forth along one line, up to 180 degrees of turn between
    /// one direction and the next. The offsets die down linearly.
    Tween shakePosition(GameObject& object, float duration, Vec3 strength, int vibrato = 10,
                        float randomness = 90);
    /// The widget's own alpha (color.a).
    Tween fade(Widget& widget, float to, float duration);
    Tween fade(AlphaGroup& group, float to, float duration);
    /// The widget's colour; its alpha stays fade's.
    Tween color(Widget& widget, Color to, float duration);
    /// Calls onUpdate with the current value every frame; stops with its owner.
    Tween value(const Object& owner, float from, float to, float duration,
                std::function<void(float)> onUpdate);

    /// Ends every tween of that target; returns how many were running.
    int kill(const Object& target, bool complete = false);
    int activeCount() const;

    /// Called by the engine once per frame, after the routines.
    void advance();
    /// Ends every tween at once, with no callbacks (scene reload, shutdown).
    void clear();

  private:
    friend class Tween;
    enum class Kind : std::uint8_t {
        LocalPosition,
        WorldPosition,
        LocalScale,
        LocalRotation,
        Shake,
        WidgetAlpha,
        GroupAlpha,
        WidgetColor,
        Value
    };
    enum class State : std::uint8_t { Free, Running, Dead };
    using Values = std::array<float, 4>;

    struct Slot {
        std::uint32_t generation = 0;
        State state = State::Free;
        Kind kind = Kind::Value;
        bool started = false;
        bool realTime = false;
        bool useCurve = false;
        bool keepOrigin = false; // a shake taking over from a shake keeps its rest position
        LoopMode loopMode = LoopMode::Restart;
        Ease ease = Ease::OutQuad;
        int loops = 1;
        int loopsDone = 0;
        float duration = 0;
        float delay = 0;
        float elapsed = 0;
        RefBase target;
        Values from{}, to{};
        AnimationCurve curve;
        std::function<void(float)> onUpdate;
        std::function<void()> onComplete;
        // Shake: offsets from the start position at evenly spaced times.
        Vec3 strength;
        int vibrato = 0;
        float randomness = 0;
        std::vector<Vec3> waypoints;
    };

    static Kind property(Kind kind);
    /// A new running tween; returns its slot index.
    std::uint32_t spawn(Kind kind, const Object& target, float duration, Values to);
    Tween handle(std::uint32_t index) { return Tween(this, index, slots_[index].generation); }
    Slot* running(const Tween& handle);
    void begin(Slot& s, Object& target);
    void buildShake(Slot& s);
    void step(Slot& s, Object& target, float dt);
    /// Writes the tween's values: the given ones, or those at progress p.
    void apply(Slot& s, Object& target, float p, const Values* exact = nullptr);
    static Values endValues(const Slot& s);
    static Vec3 shakeOffset(const Slot& s, float p);
    void finish(Slot& s, Object* target, bool complete);
    void end(Slot& s) {
        s.state = State::Dead;
        ended_ = true;
    }
    /// Frees the slots of tweens that ended since the last sweep.
    void sweep();
    /// A shake's waypoints go to the spares if they have more room than one of them.
    void giveBackWaypoints(Slot& s);

    Engine& engine_;
    // A deque keeps slots in place while callbacks start new tweens.
    std::deque<Slot> slots_;
    /// Slots handed out so far, in order; those past it are room made ahead, unused yet.
    std::uint32_t used_ = 0;
    std::vector<std::uint32_t> free_;
    /// The waypoints of shakes not running, handed to the next shake.
    std::vector<std::vector<Vec3>> spareWaypoints_;
    // While a tween's callback may be running, ended slots keep their callbacks.
    int busy_ = 0;
    bool ended_ = false; // a slot is Dead, waiting for the sweep
};

} // namespace eng
