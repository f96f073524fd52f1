#include "vehicles/car_pilot.h"

#include "match/main_script.h"
#include "platform/core/random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace game {

namespace {

// The pitch in the pilot's frame: its own goal at -x, the other at +x. A ball overlapping the
// area over the back of a goal's roof is out; one overlapping the mouth below the bar is a goal.
constexpr float kGoalLine = GoalKeeper::kGoalLine;
constexpr float kOutFront = 30.6f;
constexpr float kOutBottom = 2.85f, kOutTop = 5.5f;
constexpr float kMouthTop = GoalKeeper::kMouthTop;
constexpr float kWallX = 29.8f; // a car's centre against an end wall

constexpr float kStep = BallPredictor::kStep;
constexpr float kBallRadius = 1.25f;
/// A little over the ball's radius, squared.
constexpr float kNearRival = (kBallRadius + 0.01f) * (kBallRadius + 0.01f);

// The car, measured on the templates: its body as a box about its centre, front toward +x.
constexpr float kCarFront = 1.75f, kCarBack = -1.7f, kCarTop = 0.62f, kCarBottom = -0.85f;
constexpr float kCarRestY = -4.0f;
/// From the car's centre to the ball's when its front pushes a ball on the ground.
constexpr float kPushGap = 2.7f;
// How the car moves (measured headless): it picks up speed at about 30 per second squared,
// turns around at about 22, rolls on without losing speed, and tops out at 13; a jump leaves
// the ground at 15 per second under 1.8 g; the air push gives an airborne car about 5.
constexpr float kAcceleration = 30, kBraking = 22, kTopSpeed = 13;
constexpr float kJumpSpeed = 15, kCarGravity = 9.81f * 1.8f, kAirAcceleration = 5;
/// The push that throws two touching cars apart, as speed, and what being thrown back costs.
constexpr float kCrashSpeed = 13, kCrashCost = 5;

// The ball leaving a car: bounced off it, then its sideways speed doubled (1.65 times when the
// car is in the air) and its upward speed 1.65 times, capped at 18.
constexpr float kBallBounce = 0.75f;
constexpr float kBoostGrounded = 2, kBoostAirborne = 1.65f, kBoostUp = 1.65f;

// What a touch is worth, by where the ball goes from it.
constexpr float kGoalFor = 100, kGoalAgainst = -150;
constexpr float kOutFar = -4, kOutNear = -12;
constexpr float kJudgeSeconds = 6.5f;
/// Where a touch sends the ball is followed in steps this long: two of the physics, about
/// the ball's radius at its top speed, so that no goal mouth or car is stepped over.
constexpr float kJudgeStep = 2 * kStep;
/// A touch that scores is worth this much more than the ball going in untouched: made sure of.
constexpr float kMakeSure = 25;
/// A jump is a gamble (a long flight with no say over it): it must be worth this much more.
constexpr float kJumpCost = 6;
/// Planned touches count this much early, so that a pass over or under the ball keeps clear.
constexpr float kTouchMargin = 0.3f;
/// Higher than this above its resting height, the car is flying.
constexpr float kAirborneAbove = 0.4f;
/// How long a jump keeps the car in the air, about.
constexpr float kJumpFlight = 1.9f;
/// Seconds of ball path the pilot keeps room for: the longest it follows (a jump) with the
/// oldest ball it can be reacting to, so that planning never grows its storage in play.
constexpr float kPathRoomSeconds = 4;
constexpr float kNever = -1000;
/// Each second until the touch costs this much.
constexpr float kLatePerSecond = 4;
/// A manoeuvre without a touch is worth this much less per unit it ends away from its post.
constexpr float kOffPostPerUnit = 1.5f;

/// After a kick-off a car that defends holds back this long, or until the ball is knocked away.
constexpr double kHangBackSeconds = 2.5;
/// The plain chase steers only for a ball further aside than this, and jumps for one this near.
constexpr float kChaseDeadBand = 0.3f, kChaseJumpNear = 2;
/// A low ball this close behind is left alone.
constexpr float kChaseShove = 5;
/// A ball under this height is coming down within reach.
constexpr float kLowBallY = -2.5f;

/// Where it waits: this far behind the ball when attacking; when defending, the level's
/// distance behind it, but between these two points in front of its own goal.
constexpr float kAttackPost = 3.5f;
constexpr float kKeeperPost = -kGoalLine + 2.5f, kDeepestPost = -14;
/// The other car is this much sooner to the ball before this one falls back to defend.
constexpr float kRoleMargin = 0.25f;
/// A car slower than this is standing still.
constexpr float kStandingStill = 1;
/// A ball slower than this for this long is lying about.
constexpr float kLyingSpeed = 1.5f;
constexpr double kLyingSeconds = 1.5;
/// Slower than this toward the ball, the other car is not on its way, and getting going
/// costs it this long.
constexpr float kOnItsWay = 2, kWakeUp = 0.5f;
/// The other car's time to the ball when it is past it.
constexpr float kNoRace = 100;

/// Turned over past this, the car is on its roof or side.
constexpr float kTurnedOver = 100;
/// Coming down within this long on a ball heading home, a car tilted less than this jumps again:
/// landing on the ball drives it into its own goal, and a jump leaves it room to pass under.
constexpr float kHopAhead = 0.5f, kHopTilt = 30;
/// In the air it turns toward level until the angle it will have in this long is inside
/// the dead band.
constexpr float kSpinLookAhead = 0.12f;
constexpr float kLevelBand = 12;

/// Between plans the car keeps to the last one: a plan holds this long (four physics steps,
/// about a person's reaction time), which also keeps the planning cheap.
constexpr double kReplanSeconds = 0.08;
/// The ball seen going this much faster or slower than planned for (a touch, a post) calls for
/// a new plan at once.
constexpr float kSurprise = 2;
/// The ball going in this near the car makes it plan every frame.
constexpr float kSaveNear = 8;

constexpr std::array<PilotLevel, 3> kLevels = {{
    // easy: the plain chase, late, backing away from the ball when the draw says defend
    {.plainChase = true,
     .backsAway = true,
     .reactionSeconds = 0.3,
     .horizon = 0.6f,
     .aimError = 3.5f,
     .waits = false,
     .defends = false,
     .saves = false,
     .holdBack = 3,
     .attackShare = 0.7f,
     .kickOffWaitMax = 1.0},
    // normal: sees late and aims loosely, but jumps to keep out a ball that is going in (without
    // it half of all goals came straight from a kick-off's first shot)
    {.plainChase = false,
     .backsAway = false,
     .reactionSeconds = 0.25,
     .horizon = 0.9f,
     .aimError = 2.5f,
     .waits = true,
     .defends = false,
     .saves = true,
     .holdBack = 7,
     .attackShare = 0.7f,
     .kickOffWaitMax = 0.8},
    // hard
    {.plainChase = false,
     .backsAway = false,
     .reactionSeconds = 0.08,
     .horizon = 1.6f,
     .aimError = 0.2f,
     .waits = true,
     .defends = true,
     .saves = true,
     .holdBack = 7,
     .attackShare = 0.7f,
     .kickOffWaitMax = 0.6},
}};

float normalizedAngle(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    if (a > 180) a -= 360;
    if (a <= -180) a += 360;
    return a;
}

/// A roughly normal draw: the sum of three uniform ones, scaled to the given spread.
float spreadDraw(eng::Random& random, float spread) {
    float sum = 0;
    for (int i = 0; i < 3; ++i) sum += random.range(-1.0f, 1.0f);
    return sum * spread;
}

eng::Vec2 nearestOnSegment(eng::Vec2 a, eng::Vec2 b, eng::Vec2 p) {
    const eng::Vec2 ab = b - a;
    const float len = eng::dot(ab, ab);
    const float t = len > 0 ? std::clamp(eng::dot(p - a, ab) / len, 0.0f, 1.0f) : 0;
    return a + ab * t;
}

/// The physics step at which so many seconds are over.
size_t step(double seconds) {
    return static_cast<size_t>(std::lround(seconds / kStep));
}

/// The box of the wheels under the body, about the car's centre.
constexpr float kWheelsHalfWidth = 1.4f, kWheelsTop = -0.35f;

bool carsOverlap(eng::Vec2 a, eng::Vec2 b) {
    return std::fabs(a.x - b.x) < kCarFront - kCarBack &&
           std::fabs(a.y - b.y) < kCarTop - kCarBottom;
}

/// The ball as it leaves a touch with a car moving at carVel.
BallState bounceOff(BallState ball, eng::Vec2 contact, eng::Vec2 carVel, bool carGrounded) {
    eng::Vec2 n = (ball.position - contact).normalized();
    if (n == eng::Vec2{}) n = {0, 1};
    eng::Vec2 rel = ball.velocity - carVel;
    const float into = eng::dot(rel, n);
    if (into < 0) rel -= n * ((1 + kBallBounce) * into);
    eng::Vec2 v = rel + carVel;
    v.x *= carGrounded ? kBoostGrounded : kBoostAirborne;
    v.y *= kBoostUp;
    return {ball.position, v};
}

/// One step of the car on the ground or in the air, holding `forward`.
void moveCar(CarPilot::Frame& car, float& vy, bool& flying, int forward) {
    if (flying) {
        car.vel.x += static_cast<float>(forward) * kAirAcceleration * kStep;
        vy -= kCarGravity * kStep;
        car.pos.y += vy * kStep;
        if (car.pos.y <= kCarRestY) {
            car.pos.y = kCarRestY;
            flying = false;
        }
    } else if (forward != 0) {
        const bool braking = car.vel.x * static_cast<float>(forward) < 0;
        car.vel.x += static_cast<float>(forward) * (braking ? kBraking : kAcceleration) * kStep;
    }
    car.vel.x = std::clamp(car.vel.x, -kTopSpeed, kTopSpeed);
    car.pos.x = std::clamp(car.pos.x + car.vel.x * kStep, -kWallX, kWallX);
}

/// The input that stops a rolling car, then nothing.
int stopping(const CarPilot::Frame& car) {
    if (car.vel.x > 1) return -1;
    if (car.vel.x < -1) return 1;
    return 0;
}

/// Seconds for a car at x moving at v to get to the target on the ground.
float reachTime(float x, float v, float target) {
    const float d = target - x, dir = d >= 0 ? 1.0f : -1.0f;
    float speed = v * dir, t = 0, left = std::fabs(d);
    if (speed < 0) { // first turn round
        t = -speed / kBraking;
        left += speed * speed / (2 * kBraking);
        speed = 0;
    }
    speed = std::min(speed, kTopSpeed);
    const float gather = (kTopSpeed * kTopSpeed - speed * speed) / (2 * kAcceleration);
    if (gather >= left)
        return t + (-speed + std::sqrt(speed * speed + 2 * kAcceleration * left)) / kAcceleration;
    return t + (kTopSpeed - speed) / kAcceleration + (left - gather) / kTopSpeed;
}

} // namespace

const PilotLevel& pilotLevel(CpuLevel level) {
    return kLevels[static_cast<size_t>(level)];
}

CarPilot::CarPilot(Side side, CpuLevel level)
    : sign_(side == Side::Blue ? 1 : -1), level_(level), tune_(&pilotLevel(level)) {
    setHull({});
    path_.reserve(static_cast<size_t>(std::ceil(kPathRoomSeconds / kStep)));
    // Room for the rest of what a decision keeps, so that no first decision allocates: the
    // cars' outlines have up to 11 points; the balls seen span the slowest reaction (0.3 s),
    // 72 frames at 60 a second in a goal's quarter-speed slow motion, then a goal's replay (4 s
    // at half speed, 480 frames) while the game's clock stands still; a choice is among at most
    // 9 manoeuvres.
    constexpr size_t kHullRoom = 16, kSeenRoom = 640, kPlansRoom = 9;
    hull_.reserve(kHullRoom);
    seen_.reserve(kSeenRoom);
    plans_.reserve(kPlansRoom);
}

void CarPilot::setLevel(CpuLevel level) {
    level_ = level;
    tune_ = &pilotLevel(level);
}

eng::Vec2 CarPilot::nearestOnCar(eng::Vec2 at, eng::Vec2 p) const {
    const eng::Vec2 local = p - at;
    eng::Vec2 best{std::clamp(local.x, -kWheelsHalfWidth, kWheelsHalfWidth),
                   std::clamp(local.y, kCarBottom, kWheelsTop)};
    if (hull_.size() < 3) {
        best = {std::clamp(local.x, kCarBack, kCarFront), std::clamp(local.y, kCarBottom, kCarTop)};
        return best + at;
    }
    float nearest = (best - local).lengthSquared();
    for (size_t i = 0; i < hull_.size(); ++i) {
        const eng::Vec2 q = nearestOnSegment(hull_[i], hull_[(i + 1) % hull_.size()], local);
        if (const float d = (q - local).lengthSquared(); d < nearest) {
            nearest = d;
            best = q;
        }
    }
    return best + at;
}

void CarPilot::setHull(const std::vector<eng::Vec2>& hull) {
    hull_ = hull;
    // The box around every point nearestOnCar can give.
    bounds_ = hull_.size() < 3
                  ? Bounds{kCarBack, kCarFront, kCarBottom, kCarTop}
                  : Bounds{-kWheelsHalfWidth, kWheelsHalfWidth, kCarBottom, kWheelsTop};
    if (hull_.size() >= 3)
        for (const eng::Vec2& q : hull_)
            bounds_ = {std::min(bounds_.left, q.x), std::max(bounds_.right, q.x),
                       std::min(bounds_.bottom, q.y), std::max(bounds_.top, q.y)};
}

[[gnu::always_inline]] inline bool CarPilot::withinReach(eng::Vec2 at, eng::Vec2 p,
                                                         float reach) const {
    // A little room, so that rounding never skips a touch.
    const eng::Vec2 local = p - at;
    const float dx = std::max({bounds_.left - local.x, local.x - bounds_.right, 0.0f});
    const float dy = std::max({bounds_.bottom - local.y, local.y - bounds_.top, 0.0f});
    const float room = reach + 0.01f;
    return dx * dx + dy * dy < room * room;
}

CarPilot::Frame CarPilot::own(const CarView& c) const {
    const float s = static_cast<float>(sign_);
    return {{c.position.x * s, c.position.y},
            {c.velocity.x * s, c.velocity.y},
            normalizedAngle(c.angle) * s,
            c.spin * s};
}

BallState CarPilot::ownBall(const BallState& b) const {
    const float s = static_cast<float>(sign_);
    return {{b.position.x * s, b.position.y}, {b.velocity.x * s, b.velocity.y}};
}

void CarPilot::remember(const PilotView& view) {
    const BallState ball = ownBall(view.ball);
    // While the game stands still (paused) each frame sees the same ball at the same moment:
    // kept once, so a pause cannot grow the list, and the ball reacted to is the same.
    if (!seen_.empty() && seen_.back().first == view.now &&
        seen_.back().second.position == ball.position &&
        seen_.back().second.velocity == ball.velocity)
        return;
    seen_.emplace_back(view.now, ball);
    while (seen_.size() > 2 && seen_[1].first <= view.now - tune_->reactionSeconds)
        seen_.erase(seen_.begin()); // a few entries: a vector keeps its room, a deque does not
}

bool CarPilot::kickOffWait(const PilotView& view, eng::Random& random) {
    if (view.ballFrozen) {
        wasFrozen_ = true;
        return true;
    }
    if (wasFrozen_) {
        // Each car draws its own start: neither side is first by the order of the code, and
        // the two rarely meet the ball at the same moment.
        wasFrozen_ = false;
        playFrom_ = view.now + random.range(0.0f, static_cast<float>(tune_->kickOffWaitMax));
        hangBackUntil_ = playFrom_ + kHangBackSeconds;
        kickOff_.release(view.now);
    }
    return view.now < playFrom_;
}

void CarPilot::watch(const PilotView& view) {
    if (view.ballFrozen) wasFrozen_ = true;
}

PilotCommand CarPilot::decide(const PilotView& view, eng::Random& random) {
    remember(view);
    if (view.me.hull && hull_ != *view.me.hull) setHull(*view.me.hull);
    // Off the ground or held for a kick-off, the car plans afresh once it can play again.
    const bool following = std::exchange(following_, false);
    if (kickOffWait(view, random)) return {};
    const Frame car = own(view.me);
    if (std::fabs(car.angle) > kTurnedOver || (!view.me.wheelsDown && view.me.canAngleOnAir))
        return {world(rightYourself(car, view.me)), hopsOver(view, car)};
    if (tune_->plainChase || (tune_->backsAway && view.defending))
        return chase(view, car, tune_->backsAway && view.defending);
    const Frame rival = own(view.rival);
    if (const auto drive =
            kickOff_.drive({car.pos.x, car.vel.x}, {rival.pos.x, rival.vel.x},
                           ownBall(view.ball).position.x, view.ball.velocity.x != 0, view.now))
        return {world(*drive), false};
    following_ = true;
    // With the ball going in near it, it plans every frame: a save is a matter of frames.
    const bool save = saving_ && distance(car.pos, seen_.front().second.position) < kSaveNear;
    if (following && !save && view.now < replanAt_ && !surprised()) return follow(view.now, car);
    replanAt_ = view.now + kReplanSeconds;
    return play(view, car, random);
}

bool CarPilot::surprised() const {
    const auto& [at, ball] = seen_.front();
    const auto k = std::lround((at - plannedSeenAt_) / kStep) - 1;
    if (k < 0 || k >= static_cast<long>(path_.size())) return false;
    const eng::Vec2 change = ball.velocity - path_[static_cast<size_t>(k)].velocity;
    return change.lengthSquared() > kSurprise * kSurprise;
}

PilotCommand CarPilot::follow(double now, const Frame& car) const {
    const bool waiting = now - plannedAt_ < static_cast<double>(plan_.wait);
    return {world(waiting ? stopping(car) : plan_.forward), false};
}

/// The plain chase: toward the ball as it was seen (or away from it), and a jump when it is
/// close above.
PilotCommand CarPilot::chase(const PilotView& view, const Frame& car, bool away) const {
    const eng::Vec2 ball = seen_.front().second.position;
    const float dx = ball.x - car.pos.x;
    const int toward = std::fabs(dx) < kChaseDeadBand ? 0 : (dx > 0 ? 1 : -1);
    const bool jump = std::fabs(dx) <= kChaseJumpNear && ball.y > car.pos.y;
    // It does keep from shoving a low ball that got past it into its own goal.
    const bool shove = toward < 0 && -dx < kChaseShove && ball.y < kLowBallY;
    return {world(away ? -toward : (shove ? 0 : toward)), jump && view.me.canJump};
}

/// Toward level: forward input turns the car clockwise in its own frame.
int CarPilot::rightYourself(const Frame& car, const CarView& view) const {
    if (!view.canAngleOnAir) return 0;
    const float ahead = car.angle + car.spin * kSpinLookAhead;
    if (std::fabs(ahead) <= kLevelBand) return 0;
    return ahead > 0 ? 1 : -1;
}

bool CarPilot::hopsOver(const PilotView& view, const Frame& car) {
    if (tune_->plainChase || view.me.wheelsDown || !(view.me.canJump || view.me.canJump2) ||
        std::fabs(car.angle) > kHopTilt)
        return false;
    // Off the ground it follows no plan, so the plan's path is free to hold the ball's.
    const double age = view.now - seen_.front().first;
    predictor_.predict(seen_.front().second, static_cast<float>(age) + kHopAhead, path_);
    Frame moved = car;
    float vy = car.vel.y;
    bool flying = true;
    for (size_t k = std::min(step(age), path_.size() - 1); k < path_.size(); ++k) {
        moveCar(moved, vy, flying, 0);
        if (!flying) return false;
        const BallState& ball = path_[k];
        if (vy < 0 && withinReach(moved.pos, ball.position, kBallRadius) &&
            distance(nearestOnCar(moved.pos, ball.position), ball.position) < kBallRadius)
            return ball.velocity.x < 0;
    }
    return false;
}

void CarPilot::updateRole(const Frame& car, const Frame& rival, const BallState& seen, double now) {
    const eng::Vec2 ball = seen.position;
    // A ball left lying is there to be played, whoever is nearer.
    if (seen.velocity.length() > kLyingSpeed) movingSince_ = now;
    if (!tune_->defends || now - movingSince_ > kLyingSeconds) {
        attacking_ = true;
        return;
    }
    // Each car pushes from its own side: this one from -x, the other from +x.
    const float mine = reachTime(car.pos.x, car.vel.x, ball.x - kPushGap);
    float theirs =
        rival.pos.x < ball.x ? kNoRace : reachTime(rival.pos.x, rival.vel.x, ball.x + kPushGap);
    // A car that is not on its way is slower than its wheels say.
    if (rival.vel.x > -kOnItsWay) theirs += kWakeUp;
    // The margin keeps a car from switching back and forth.
    if (attacking_ && theirs + kRoleMargin < mine) attacking_ = false;
    if (!attacking_ && mine < theirs + kRoleMargin / 2) attacking_ = true;
}

float CarPilot::judge(BallState ball, const Frame& rival) const {
    const int steps = static_cast<int>(kJudgeSeconds / kJudgeStep);
    bool bounced = false;
    for (int i = 0; i < steps; ++i) {
        ball = predictor_.step(ball, kJudgeStep);
        const eng::Vec2 p = ball.position;
        // The other car stands in the way (facing this car, so its front is toward -x). Off a
        // car standing still the ball comes back; what a moving one does is anyone's guess,
        // worth the ball lying there.
        const eng::Vec2 onRival{std::clamp(p.x, rival.pos.x - kCarFront, rival.pos.x - kCarBack),
                                std::clamp(p.y, rival.pos.y + kCarBottom, rival.pos.y + kCarTop)};
        // (The square first, with room: the root is taken only near the car.)
        if (!bounced && (onRival - p).lengthSquared() < kNearRival &&
            distance(onRival, p) < kBallRadius) {
            if (rival.vel.length() > kStandingStill) return p.x / 3;
            ball = bounceOff(ball, onRival, {}, true);
            bounced = true;
        }
        const float reach = std::fabs(p.x) + kBallRadius;
        const bool far = p.x > 0;
        if (reach > kOutFront && p.y + kBallRadius > kOutBottom && p.y - kBallRadius < kOutTop)
            return far ? kOutFar : kOutNear;
        if (reach > kGoalLine && p.y - kBallRadius < kMouthTop)
            return far ? kGoalFor : kGoalAgainst;
    }
    // Still in play: the further up the pitch and the faster it goes there, the better.
    return ball.position.x / 3 + ball.velocity.x / 2;
}

CarPilot::Touch CarPilot::firstTouch(const Manoeuvre& plan, Frame& car, Frame& other,
                                     const std::vector<BallState>& path, size_t first,
                                     float horizon, float reach, bool& crashed) const {
    float vy = car.vel.y;
    bool flying = car.pos.y > kCarRestY + kAirborneAbove;
    if (plan.jump) {
        vy = kJumpSpeed;
        flying = true;
    }
    const int steps = static_cast<int>(horizon / kStep);
    for (int i = 0; i < steps; ++i) {
        const float t = static_cast<float>(i + 1) * kStep;
        const int forward = t < plan.wait ? stopping(car) : plan.forward;
        moveCar(car, vy, flying, forward);
        other.pos.x += other.vel.x * kStep;
        if (!crashed && carsOverlap(car.pos, other.pos)) {
            crashed = true;
            car.vel.x = -kCrashSpeed;
        }
        const size_t k = std::min(first + static_cast<size_t>(i), path.size() - 1);
        const BallState ball = path[k];
        if (!withinReach(car.pos, ball.position, reach)) continue;
        const eng::Vec2 contact = nearestOnCar(car.pos, ball.position);
        if (distance(contact, ball.position) < reach) {
            const eng::Vec2 carVel{car.vel.x, flying ? vy : 0};
            return {t, contact, bounceOff(ball, contact, carVel, !flying), vy > 0};
        }
    }
    return {};
}

CarPilot::Touch CarPilot::foresee(const Manoeuvre& plan, const Frame& car,
                                  const std::vector<BallState>& path) const {
    Frame moved = car;
    Frame away{{1000, 0}, {}, 0, 0};
    bool crashed = false;
    return firstTouch(plan, moved, away, path, 0, static_cast<float>(path.size()) * kStep,
                      kBallRadius, crashed);
}

float CarPilot::tryOut(const Manoeuvre& plan, const Frame& start, const Frame& rival, size_t first,
                       float hold) const {
    Frame car = start;
    Frame other = rival;
    bool crashed = false;
    const float jumpCost = plan.jump ? kJumpCost : 0.0f;
    // A jump is followed until the car is down again.
    const float horizon = plan.jump ? std::max(tune_->horizon, kJumpFlight) : tune_->horizon;
    const float reach = kBallRadius + kTouchMargin + keeper_.room(start.pos.x);
    if (const Touch touch = firstTouch(plan, car, other, path_, first, horizon, reach, crashed);
        touch.seconds >= 0) {
        if (plan.jump && !saving_) return kNever; // a jump over it that would not clear
        // A save is a car rising into the ball, lifting it with its roof or nose. Coming
        // down, the car lands on the ball and drives it on, mostly into its own goal, and
        // where the ball goes from there is beyond what the pilot can foresee.
        if (plan.jump && !touch.rising) return kNever;
        const float outcome = judge(touch.after, other);
        return GoalKeeper::touchWorth(outcome, kGoalAgainst) +
               (outcome >= kGoalFor ? kMakeSure : 0.0f) - kLatePerSecond * touch.seconds - jumpCost;
    }
    return untouched_ - kOffPostPerUnit * std::fabs(car.pos.x - hold) - (crashed ? kCrashCost : 0) -
           jumpCost;
}

PilotCommand CarPilot::play(const PilotView& view, const Frame& car, eng::Random& random) {
    if (view.now >= aimUntil_) {
        aimOffset_ = {spreadDraw(random, tune_->aimError), 0};
        aimUntil_ = view.now + 0.5;
    }
    const double age = view.now - seen_.front().first;
    BallState seen = seen_.front().second;
    const Frame rival = own(view.rival);
    // As far ahead as a jump is followed: a jump meets the ball where it will be, not where the
    // path stopped, and the post is found where the ball comes down even beyond the horizon.
    const float pathSeconds =
        std::max(tune_->horizon, kJumpFlight) + static_cast<float>(age) + kStep;
    // Its level misjudges where the ball is, but not a ball coming back that goes into its own
    // goal if left alone: that one it reads as a keeper does, exactly, for a misjudged save is an
    // own goal where a misjudged shot is only a miss. (A ball going away is not looked at twice.)
    // Nor a moving ball between it and its own goal: every way round it runs close by the ball
    // toward that goal, and a ball misjudged there is one it shunts home. (One left lying is
    // there to be played: read exactly, it offers no way round and the car would stand by it.)
    const size_t first =
        std::min(step(age), static_cast<size_t>(std::ceil(pathSeconds / kStep)) - 1);
    const bool lying = view.now - movingSince_ > kLyingSeconds;
    const bool sure = aimOffset_ == eng::Vec2{} || (seen.position.x < car.pos.x && !lying);
    bool exact = false;
    if (seen.velocity.x < 0 || sure) {
        predictor_.predict(seen, pathSeconds, path_);
        untouched_ = judge(path_[first], rival);
        exact = sure || untouched_ <= kGoalAgainst;
    }
    if (!exact) {
        seen.position += aimOffset_;
        predictor_.predict(seen, pathSeconds, path_);
        untouched_ = judge(path_[first], rival);
    }
    plannedSeenAt_ = seen_.front().first;
    const BallState ball = path_[first];
    // Its post: a little behind where the ball is low when the plan ends (a plan is judged by
    // where it leaves the car then, so a post taken where a rolling ball is now holds the car
    // back behind it), further back when the other car will be there first or the draw says
    // defend; never in its own goal.
    eng::Vec2 down = path_.back().position;
    const size_t planEnd = first + static_cast<size_t>(tune_->horizon / kStep);
    for (size_t k = std::min(planEnd, path_.size() - 1); k < path_.size(); ++k)
        if (path_[k].position.y < kLowBallY) {
            down = path_[k].position;
            break;
        }
    updateRole(car, rival, {ball.position, seen_.front().second.velocity}, view.now);
    if (seen_.back().second.velocity.x != 0) hangBackUntil_ = 0; // knocked away
    const bool defending =
        tune_->defends && (view.defending || !attacking_ || view.now < hangBackUntil_);
    keeper_.look(predictor_, ball);
    const float hold =
        keeper_.post(car.pos.x, path_.back())
            .value_or(defending ? std::clamp(down.x - tune_->holdBack, kKeeperPost, kDeepestPost)
                                : std::max(kKeeperPost, down.x - kAttackPost));
    const bool wrongSide = car.pos.x > ball.position.x - kPushGap;
    // Left alone the ball goes in: a save is worth a jump, at a level that saves or when the
    // draw says go for balls in the air.
    saving_ = tune_->saves && untouched_ <= kGoalAgainst;

    // Charge, stop (a wait as long as the plan), back off; charges after a pause; jumps over
    // the ball to get back goal-side and to keep out a ball that is going in.
    plans_.assign({{1, 0, false}, {0, tune_->horizon, false}, {-1, 0, false}});
    if (tune_->waits)
        for (float wait : {0.15f, 0.3f, 0.5f}) plans_.push_back({1, wait, false});
    if (view.me.canJump && view.me.wheelsDown && (wrongSide || saving_) &&
        !keeper_.jumpIsFutile(car.pos.x))
        for (int f : {1, 0, -1}) plans_.push_back({f, 0, true});

    float best = 0;
    size_t bestIndex = 0;
    for (size_t i = 0; i < plans_.size(); ++i) {
        const float score = tryOut(plans_[i], car, rival, first, hold);
        if (i == 0 || score > best) {
            best = score;
            bestIndex = i;
        }
    }
    plan_ = plans_[bestIndex];
    plannedAt_ = view.now;
    const int forward = plan_.wait > 0 ? stopping(car) : plan_.forward;
    return {world(forward), plan_.jump};
}

} // namespace game
