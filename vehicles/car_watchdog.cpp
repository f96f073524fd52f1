/*
 * Times how long each car stays near one spot while it counts as out of the game, and puts it back
 * on the pitch when its limit runs out. In update, watching decides whether play is live,
 * outOfGame gives a reason and a limit, and watch_ keeps a spot and a time per car. Then recover
 * takes a place from placeFor, stops the car's bodies and moves it. Both outOfGame and placeFor
 * read m unchecked, so they rely on watching having passed in the same update.
 */
#include "vehicles/car_watchdog.h"

#include "match/main_script.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "vehicles/car_controller_2d.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace game {

namespace {

constexpr int kLiveBallLayer = 20;
// Paths from the car root. The pivots and wheels have bodies of their own, so stopping the root
// alone would leave them moving.
constexpr std::string_view kMovingParts[] = {
    "BackWheelPivot", "FrontWheelPivot", "BackWheelPivot/BackWheel", "FrontWheelPivot/FrontWheel"};

void stopMotion(eng::GameObject& o) {
    if (auto* body = o.getComponent<eng::Rigidbody2D>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
}

// Brings any rotation into -180 to 180, so that its size is the lean from upright: 270 becomes
// -90, and 725 becomes 5.
float tilt(const eng::GameObject& car) {
    float a = std::fmod(car.rotation(), 360.0f);
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    return a;
}

std::string at(eng::Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "(%.1f, %.1f)", p.x, p.y);
    return buf;
}

} // namespace

void CarWatchdog::awake() {
    m = findScript<MainScript>("MainObj");
}

bool CarWatchdog::watching() const {
    if (!m || !m->activeTop) return false;
    const bool playing = m->_1player || m->_2players || m->_cpuvscpumode;
    const auto* ball = m->activeTop->getComponent<eng::Rigidbody2D>();
    // Kick-offs and the goal and out sequences put the cars back themselves.
    return playing && ball && !ball->isKinematic() && m->activeTop->layer() == kLiveBallLayer &&
           m->canGoal && m->canAutTrig && !m->gameEndFlag;
}

const char* CarWatchdog::outOfGame(const eng::GameObject& car, double& after) const {
    const eng::Vec2 p = car.position().xy();
    const bool turnedOver = std::fabs(tilt(car)) > limits.turnedOverDegrees;
    after = limits.stuckSeconds;
    // Reach is tested before the wall, so an upright car with the ball within 4.5 is in play even
    // past endWallX.
    if (distance(p, m->activeTop->position().xy()) < limits.ballReach) {
        after = limits.besideBallSeconds;
        return turnedOver ? "turned over beside the ball" : nullptr;
    }
    if (turnedOver) return "turned over";
    if (std::fabs(p.x) > limits.endWallX) return "stuck at the end wall";
    return nullptr;
}

void CarWatchdog::update() {
    const bool on = watching();
    const double dt = time().deltaTime();
    const std::pair<eng::GameObject*, Side> cars[] = {{m ? m->Car_1.get() : nullptr, Side::Blue},
                                                      {m ? m->Car_2.get() : nullptr, Side::Red}};
    for (size_t i = 0; i < 2; ++i) {
        Watch& w = watch_[i];
        eng::GameObject* car = cars[i].first;
        double after = limits.stuckSeconds;
        const char* why = on && car ? outOfGame(*car, after) : nullptr;
        // The spot stays where the watch began, so a slow drift adds up and restarts the watch
        // once it passes 2 units. A pause in live play restarts it too, so time from before a goal
        // does not count afterwards.
        if (!why || distance(car->position().xy(), w.spot) > limits.stillRadius) {
            w = {car ? car->position().xy() : eng::Vec2{}, 0};
            continue;
        }
        if ((w.seconds += dt) >= after) {
            recover(*car, cars[i].second, why, after);
            w = {car->position().xy(), 0};
        }
    }
}

/// Straight above where it stands, but in front of the end walls and clear of the other car
/// and the ball.
eng::Vec2 CarWatchdog::placeFor(const eng::GameObject& car, Side side) const {
    float x = std::clamp(car.position().x, -limits.backOnPitchX, limits.backOnPitchX);
    const eng::GameObject* other = (side == Side::Blue ? m->Car_2 : m->Car_1).get();
    if (other && std::fabs(other->position().x - x) < limits.clearance) {
        // Step back toward the car's own goal, or forward when that is off the pitch.
        const float home = side == Side::Blue ? -1.0f : 1.0f;
        const float back = x + home * limits.clearance;
        x = std::fabs(back) <= limits.backOnPitchX ? back : x - home * limits.clearance;
    }
    // A ball lying where it would come down: beside the ball on the side the car was.
    if (const eng::GameObject* ball = m->activeTop.get();
        ball && distance(ball->position().xy(), {x, limits.dropY}) < limits.clearance) {
        // With the ball at x = 23 and the car due at 24, one clearance outward gives 27, past the
        // limit of 24, so the car goes to 19 on the inner side.
        const float bx = ball->position().x, away = x >= bx ? 1.0f : -1.0f;
        const float beside = bx + away * limits.clearance;
        x = std::fabs(beside) <= limits.backOnPitchX ? beside : bx - away * limits.clearance;
    }
    return {x, limits.dropY};
}

void CarWatchdog::recover(eng::GameObject& car, Side side, const char* why, double seconds) {
    ++recoveries;
    const eng::Vec2 from = car.position().xy(), to = placeFor(car, side);
    // The seconds printed are the limit that ran out, 3 or 8 by default, not the measured time.
    log("car watchdog: " + car.name() + " " + why + " at " + at(from) + " for " +
        std::to_string(static_cast<int>(seconds)) + " s, back on its wheels at " + at(to));
    stopMotion(car);
    car.setPosition({to, car.position().z});
    car.setRotation(0);
    for (std::string_view part : kMovingParts)
        if (eng::GameObject* o = car.findChild(part)) stopMotion(*o);
    if (auto* c = car.getComponent<CarController2D>()) {
        // As after a kick-off: the computer waits for the wheels before it drives again.
        c->ontekeryerdemi = c->arkatekeryerdemi = false;
        c->firstHitGround = c->carFirstHitGround = false;
    }
}

} // namespace game
