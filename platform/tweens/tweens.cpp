/*
 * Runs tweens as slots that are started, advanced once per frame and recycled. The creating calls
 * go through spawn, which ends a running tween of the same target and property, fills a slot and
 * gives back an index that becomes a handle. Each advance takes a slot through its delay, begin,
 * step and apply, and finish lands it on its end values. Ending only marks a slot Dead; sweep
 * later frees it, so a callback that ends tweens never pulls a slot away from the code still using
 * it. Handles check the slot's generation, which makes a stale one harmless.
 */
#include "platform/tweens/tweens.h"

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The fourth value is padding: three-component kinds ignore it when they are unpacked.
std::array<float, 4> pack(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec3 unpack(const std::array<float, 4>& v) {
    return {v[0], v[1], v[2]};
}
float sane(float seconds) {
    return seconds > 0 ? seconds : 0; // negative and NaN alike
}

} // namespace

// ---- Tween handle -----------------------------------------------------------------------

Tween& Tween::setEase(Ease ease) {
    if (auto* s = owner_ ? owner_->running(*this) : nullptr) {
        s->ease = ease;
        // Whichever of setEase and setCurve was called last decides the shape.
        s->useCurve = false;
    }
    return *this;
}

Tween& Tween::setCurve(const AnimationCurve& curve) {
    if (auto* s = owner_ ? owner_->running(*this) : nullptr) {
        // An empty curve would read 0 throughout and hold the tween at its start value, so the
        // ease stays in charge instead.
        s->useCurve = !curve.empty();
        s->curve = curve; // into the slot's own room
    }
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // The wait is checked ahead of every step, so a delay set on a tween already moving pauses it
    // where it is.
    if (auto* s = owner_ ? owner_->running(*this) : nullptr) s->delay = sane(seconds);
    return *this;
}

Tween& Tween::setLoops(int count, LoopMode mode) {
    if (auto* s = owner_ ? owner_->running(*this) : nullptr) {
        // Any negative count means endless, and 0 still plays once.
        s->loops = count < 0 ? -1 : std::max(count, 1);
        s->loopMode = mode;
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> callback) {
    if (auto* s = owner_ ? owner_->running(*this) : nullptr) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::setRealTime(bool on) {
    if (auto* s = owner_ ? owner_->running(*this) : nullptr) s->realTime = on;
    return *this;
}

void Tween::kill(bool complete) {
    if (auto* s = owner_ ? owner_->running(*this) : nullptr)
        owner_->finish(*s, s->target.object(), complete);
}

bool Tween::isActive() const {
    return owner_ && owner_->running(*this);
}

// ---- Creating tweens --------------------------------------------------------------------

namespace {
// Room made with the engine, so that tweens started in play allocate nothing: a match has up to
// 35 running at once (its result screen), the menu's panels fewer; the game's curves have up to
// 3 keys; its longest shake (1.35 s at 12 a second) has 17 waypoints, and a shake taking over
// from another runs beside it for the rest of that frame.
constexpr size_t kSlotRoom = 64, kCurveRoom = 4, kShakeRoom = 32, kSpareShakes = 2;
} // namespace

// The slots exist from the start but count as handed out only once used_ passes them.
Tweens::Tweens(Engine& engine) : engine_(engine), slots_(kSlotRoom) {
    free_.reserve(kSlotRoom);
    for (Slot& s : slots_) s.curve.reserve(kCurveRoom);
    spareWaypoints_.resize(kSpareShakes);
    for (auto& w : spareWaypoints_) w.reserve(kShakeRoom);
}

Tween Tweens::moveLocal(GameObject& object, Vec3 to, float duration) {
    return handle(spawn(Kind::LocalPosition, object, duration, pack(to)));
}

Tween Tweens::move(GameObject& object, Vec3 to, float duration) {
    return handle(spawn(Kind::WorldPosition, object, duration, pack(to)));
}

Tween Tweens::scale(GameObject& object, Vec3 to, float duration) {
    return handle(spawn(Kind::LocalScale, object, duration, pack(to)));
}

Tween Tweens::rotate(GameObject& object, float toDegrees, float duration) {
    return handle(spawn(Kind::LocalRotation, object, duration, {toDegrees, 0, 0, 0}));
}

Tween Tweens::shakePosition(GameObject& object, float duration, Vec3 strength, int vibrato,
                            float randomness) {
    // Setting the strength and the rest after spawn is in time, because the waypoints are built
    // only when the shake begins.
    std::uint32_t index = spawn(Kind::Shake, object, duration, {});
    Slot& s = slots_[index];
    s.strength = strength;
    s.vibrato = vibrato;
    // A NaN would pass through the clamp unchanged, so it is turned into 0 first.
    s.randomness = std::isnan(randomness) ? 0 : std::clamp(randomness, 0.0f, 180.0f);
    return handle(index);
}

Tween Tweens::fade(Widget& widget, float to, float duration) {
    return handle(spawn(Kind::WidgetAlpha, widget, duration, {to, 0, 0, 0}));
}

Tween Tweens::fade(AlphaGroup& group, float to, float duration) {
    return handle(spawn(Kind::GroupAlpha, group, duration, {to, 0, 0, 0}));
}

Tween Tweens::color(Widget& widget, Color to, float duration) {
    // The alpha travels along in the fourth value but is not written: apply keeps the widget's
    // current one.
    return handle(spawn(Kind::WidgetColor, widget, duration, {to.r, to.g, to.b, to.a}));
}

Tween Tweens::value(const Object& owner, float from, float to, float duration,
                    std::function<void(float)> onUpdate) {
    std::uint32_t index = spawn(Kind::Value, owner, duration, {to, 0, 0, 0});
    Slot& s = slots_[index];
    // The start value is given here, so begin leaves it alone for this kind.
    s.from = {from, 0, 0, 0};
    s.onUpdate = std::move(onUpdate);
    return handle(index);
}

// Tells which tweens compete: the three position kinds all write the object's position, so they
// count as one property. Alpha and colour of a widget stay separate and can run together.
Tweens::Kind Tweens::property(Kind kind) {
    switch (kind) {
    case Kind::WorldPosition:
    case Kind::Shake:
        return Kind::LocalPosition;
    default:
        return kind;
    }
}

// Replaced tweens end where they are, without their completion callback. Value tweens skip the
// search, so one owner can have several at once.
std::uint32_t Tweens::spawn(Kind kind, const Object& target, float duration, Values to) {
    Slot fresh;
    if (kind != Kind::Value)
        for (Slot& old : slots_) {
            if (old.state != State::Running || old.target.object() != &target ||
                property(old.kind) != property(kind))
                continue;
            // In mid-shake the object sits off its rest position, so reading it again would make
            // that offset permanent. With rest at x = 0 and the object now at 0.3, the new shake
            // still centres on 0.
            if (kind == Kind::Shake && old.kind == Kind::Shake && old.started) {
                fresh.keepOrigin = true;
                fresh.from = old.from;
            }
            end(old);
        }
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = used_++;
        // Past the room made ahead the deque grows at its end, which leaves references to other
        // slots valid.
        if (index == slots_.size()) slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // The new generation cuts off handles to the slot's previous tween.
    fresh.generation = s.generation + 1;
    fresh.waypoints = std::move(s.waypoints); // both keep their room
    fresh.curve = std::move(s.curve);
    fresh.kind = kind;
    fresh.state = State::Running;
    fresh.duration = sane(duration);
    fresh.to = to;
    // The const is cast away only to store the target; a value tween, the one kind created from a
    // const object, never writes to it.
    fresh.target.reset(const_cast<Object*>(&target));
    // Moving a whole fresh slot in also resets the settings and callbacks of the previous tween to
    // their defaults.
    s = std::move(fresh);
    return index;
}

// Gives null for a handle of another owner, a reused slot or an ended tween; the handle's methods
// rely on this to do nothing.
Tweens::Slot* Tweens::running(const Tween& h) {
    if (h.owner_ != this || h.index_ >= used_) return nullptr;
    Slot& s = slots_[h.index_];
    return s.generation == h.generation_ && s.state == State::Running ? &s : nullptr;
}

int Tweens::kill(const Object& target, bool complete) {
    int killed = 0;
    const size_t n = used_;
    for (size_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        // A tween that an earlier completion callback has already ended is skipped here and not
        // counted.
        if (s.state != State::Running || s.target.object() != &target) continue;
        finish(s, s.target.object(), complete);
        ++killed;
    }
    return killed;
}

// Delayed tweens count as active; those whose target is gone do not, even before advance has ended
// them.
int Tweens::activeCount() const {
    const auto end = slots_.begin() + used_;
    return static_cast<int>(std::count_if(slots_.begin(), end, [](const Slot& s) {
        return s.state == State::Running && s.target.object();
    }));
}

// ---- Running tweens ---------------------------------------------------------------------

void Tweens::advance() {
    const Time& time = engine_.time();
    const float scaled = time.deltaTime(), real = time.unscaledDeltaTime();
    // Keeps a clear() called from a callback from sweeping, which would destroy the onUpdate
    // function while it runs.
    ++busy_;
    const size_t n = used_; // tweens started by callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (s.state != State::Running) continue;
        Object* target = s.target.object();
        if (!target) {
            end(s);
            continue;
        }
        float dt = s.realTime ? real : scaled;
        if (s.delay > 0) {
            s.delay -= dt;
            if (s.delay > 0) continue;
            // The part of the frame left after the wait is played: a delay of 0.1 with a frame of
            // 0.25 moves the tween on by 0.15.
            dt = -s.delay;
            s.delay = 0;
        }
        step(s, *target, dt);
    }
    --busy_;
    sweep();
}

void Tweens::step(Slot& s, Object& target, float dt) {
    if (!s.started) begin(s, target);
    s.elapsed += dt;
    // One long frame may cover several loops. With duration 0.5, 3 loops and 1.2 elapsed, two
    // loops are counted and 0.2 remains, so u is 0.4 in the third.
    while (s.elapsed >= s.duration) {
        if (s.loops >= 0 && s.loopsDone + 1 >= s.loops) return finish(s, &target, true);
        // An endless tween only needs the parity of its loop count.
        s.loopsDone = s.loops < 0 ? (s.loopsDone + 1) % 2 : s.loopsDone + 1;
        // Subtracting a zero duration would never end the loop, so such a tween plays one loop per
        // frame.
        if (s.duration <= 0) {
            s.elapsed = 0;
            break;
        }
        s.elapsed -= s.duration;
    }
    float u = s.duration > 0 ? s.elapsed / s.duration : 1;
    // Time is mirrored before the ease, so the way back retraces the way out: 0.25 reads the shape
    // at 0.75.
    if (s.loopMode == LoopMode::Yoyo && s.loopsDone % 2 == 1) u = 1 - u;
    apply(s, target, s.useCurve ? s.curve.evaluate(u) : ease(s.ease, u));
}

// Reads the start value as late as possible: on the first step after the delay, or in finish when
// a waiting tween is completed early.
void Tweens::begin(Slot& s, Object& target) {
    s.started = true;
    switch (s.kind) {
    case Kind::LocalPosition:
        s.from = pack(static_cast<GameObject&>(target).localPosition());
        break;
    case Kind::WorldPosition:
        s.from = pack(static_cast<GameObject&>(target).position());
        break;
    case Kind::LocalScale:
        s.from = pack(static_cast<GameObject&>(target).localScale());
        break;
    case Kind::LocalRotation:
        s.from = {static_cast<GameObject&>(target).localRotation(), 0, 0, 0};
        break;
    case Kind::Shake:
        if (!s.keepOrigin) s.from = pack(static_cast<GameObject&>(target).localPosition());
        buildShake(s);
        break;
    case Kind::WidgetAlpha:
        s.from = {static_cast<Widget&>(target).color.a, 0, 0, 0};
        break;
    case Kind::GroupAlpha:
        s.from = {static_cast<AlphaGroup&>(target).alpha, 0, 0, 0};
        break;
    case Kind::WidgetColor: {
        Color c = static_cast<Widget&>(target).color;
        s.from = {c.r, c.g, c.b, c.a};
        break;
    }
    case Kind::Value:
        break;
    }
}

void Tweens::buildShake(Slot& s) {
    constexpr float kMaxSegments = 1000;
    Random& random = engine_.visualRandom();
    // Ten changes a second over 0.5 s give 5 segments and 6 points. At least 2 segments leave one
    // point between the ends to move to; the upper limit bounds the memory and keeps the cast in
    // range. Zero vibrato with an infinite duration gives NaN, hence the check.
    float wanted = std::round(static_cast<float>(s.vibrato) * s.duration);
    int segments =
        static_cast<int>(std::clamp(std::isnan(wanted) ? 0 : wanted, 2.0f, kMaxSegments));
    const size_t points = static_cast<size_t>(segments) + 1;
    if (s.waypoints.capacity() < points) {
        auto spare = std::find_if(spareWaypoints_.begin(), spareWaypoints_.end(),
                                  [&](const auto& w) { return w.capacity() >= points; });
        // Swapping leaves the slot's smaller vector among the spares, so neither one's room is
        // lost.
        if (spare != spareWaypoints_.end()) std::swap(s.waypoints, *spare);
    }
    s.waypoints.assign(points, Vec3{});
    float angle = random.range(0.0f, 360.0f);
    // The first and last points are skipped, so the shake leaves from and returns to its origin.
    for (int i = 1; i < segments; ++i) {
        // With 5 segments the factor falls from 0.8 at point 1 to 0.2 at point 4.
        float decay = static_cast<float>(segments - i) / static_cast<float>(segments);
        Vec2 dir = eng::rotate({1, 0}, angle);
        s.waypoints[static_cast<size_t>(i)] = {dir.x * s.strength.x * decay,
                                               dir.y * s.strength.y * decay,
                                               random.range(-1.0f, 1.0f) * s.strength.z * decay};
        // Half a turn plus or minus the randomness: at 0 each direction is the exact reverse of
        // the one before.
        angle = std::fmod(angle + 180 + random.range(-s.randomness, s.randomness), 360.0f);
    }
}

Vec3 Tweens::shakeOffset(const Slot& s, float p) {
    if (s.waypoints.size() < 2) return {};
    const size_t segments = s.waypoints.size() - 1;
    float f = clamp01(p) * static_cast<float>(segments);
    // At p = 1 with 5 segments f is 5, and the limit of 4 keeps i + 1 inside the waypoints; the
    // fraction of 1 then picks the last point.
    size_t i = std::min(static_cast<size_t>(f), segments - 1);
    return lerp(s.waypoints[i], s.waypoints[i + 1], f - static_cast<float>(i));
}

// A shake ends on its origin, and so does a yoyo with an even loop count, whose last loop runs
// back. Otherwise the target is used, even if a curve ends at another progress than 1.
Tweens::Values Tweens::endValues(const Slot& s) {
    bool endsBack = s.loopMode == LoopMode::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    return s.kind == Kind::Shake || endsBack ? s.from : s.to;
}

void Tweens::apply(Slot& s, Object& target, float p, const Values* exact) {
    Values v;
    if (exact)
        v = *exact;
    else if (s.kind == Kind::Shake)
        v = pack(unpack(s.from) + shakeOffset(s, p));
    else
        for (size_t i = 0; i < v.size(); ++i) v[i] = lerp(s.from[i], s.to[i], p);
    switch (s.kind) {
    case Kind::LocalPosition:
    case Kind::Shake:
        static_cast<GameObject&>(target).setLocalPosition(unpack(v));
        break;
    case Kind::WorldPosition:
        static_cast<GameObject&>(target).setPosition(unpack(v));
        break;
    case Kind::LocalScale:
        static_cast<GameObject&>(target).setLocalScale(unpack(v));
        break;
    case Kind::LocalRotation:
        static_cast<GameObject&>(target).setLocalRotation(v[0]);
        break;
    case Kind::WidgetAlpha:
        static_cast<Widget&>(target).color.a = v[0];
        break;
    case Kind::GroupAlpha:
        static_cast<AlphaGroup&>(target).alpha = v[0];
        break;
    case Kind::WidgetColor: {
        Color& c = static_cast<Widget&>(target).color;
        c = {v[0], v[1], v[2], c.a};
        break;
    }
    case Kind::Value:
        if (s.onUpdate) s.onUpdate(v[0]);
        break;
    }
}

void Tweens::finish(Slot& s, Object* target, bool complete) {
    ++busy_;
    // Ended first, so that a callback killing this tween again finds nothing to do.
    end(s);
    if (complete && target) {
        // A tween completed during its delay has not read its start value yet, and endValues may
        // need it.
        if (!s.started) begin(s, *target);
        Values end = endValues(s);
        apply(s, *target, 1, &end);
    }
    if (complete && s.onComplete) {
        // Moved to a local so that the function outlives any change its own call makes to the
        // slot.
        auto done = std::move(s.onComplete);
        done();
    }
    --busy_;
}

void Tweens::sweep() {
    if (!ended_) return;
    ended_ = false;
    for (size_t i = 0; i < used_; ++i) {
        Slot& s = slots_[i];
        if (s.state != State::Dead) continue;
        s.state = State::Free;
        s.onUpdate = nullptr;
        s.onComplete = nullptr;
        // Clearing keeps the curve's room for the slot's next tween.
        s.curve.clear();
        s.target.reset();
        giveBackWaypoints(s);
        free_.push_back(static_cast<std::uint32_t>(i));
    }
}

// Trades the waypoints for the first spare with less room, so long vectors gather where any later
// shake can take them. If no spare is smaller, the slot keeps its own.
void Tweens::giveBackWaypoints(Slot& s) {
    if (s.kind != Kind::Shake || s.waypoints.capacity() == 0) return;
    auto empty = std::find_if(spareWaypoints_.begin(), spareWaypoints_.end(),
                              [&](const auto& w) { return w.capacity() < s.waypoints.capacity(); });
    if (empty == spareWaypoints_.end()) return;
    std::swap(s.waypoints, *empty);
    s.waypoints.clear();
}

void Tweens::clear() {
    for (Slot& s : slots_)
        if (s.state == State::Running) end(s);
    // Inside a callback the slots only turn Dead, and a later sweep frees them.
    if (busy_ == 0) sweep();
}

} // namespace eng
