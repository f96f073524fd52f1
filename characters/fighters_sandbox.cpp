/*
 * Sets up the fighters, the ball and the button handlers once, then judges the fighters and the
 * ball on each frame until the back key is pressed. Kicks arrive through named ui handlers, so a
 * button and a KickDriver end up in the same kick(). A goal and a ball left lying both end in
 * dropBall(), while a goal and a fallen fighter both end in standUp(). The two timers,
 * ballStillSince_ and each fighter's lyingSince, hold a start time, or -1 while nothing is being
 * timed.
 */
#include "characters/fighters_sandbox.h"

#include "characters/fighter_names.h"
#include "characters/kick_handlers.h"
#include "characters/player_ai.h"
#include "characters/player_controller.h"
#include "characters/player_script.h"
#include "match/main_script.h"
#include "platform/core/app.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {

// awake() pairs these with fighters_ by index, so there must be a name for each place in that
// array.
constexpr std::string_view kFighterNames[] = {fighter::kBluePlayer1, fighter::kBluePlayer2,
                                              fighter::kRedPlayer1, fighter::kRedPlayer2};

// Stops the limbs along with the body, since each has a rigidbody with its own velocity.
void stopAll(eng::GameObject& root) {
    std::vector<eng::Rigidbody2D*> bodies;
    root.getComponentsInChildren(bodies);
    for (eng::Rigidbody2D* rb : bodies) {
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
}

/// Tipped over this far, a fighter's legs rarely find the ground to right it again.
constexpr float kLyingTilt = 70;
/// Slower than this (units per second), the ball counts as lying still.
constexpr float kStillSpeed = 0.3f;

// Rotation may be negative or run past a full turn, so it is first brought into [0, 360). For
// example, -80 becomes 280, which lies between 70 and 290 and counts as lying, while -30 becomes
// 330 and does not.
bool lying(const eng::GameObject& o) {
    float z = std::fmod(o.rotation(), 360.0f);
    if (z < 0) z += 360;
    return z >= kLyingTilt && z <= 360 - kLyingTilt;
}

} // namespace

void FightersSandbox::awake() {
    namespace h = kick_handler;
    // The four kick names are the ones KickDriver::press() calls outside multiplayer, so they must
    // stay the same on both sides.
    const std::pair<std::string_view, std::function<void()>> handlers[] = {
        {h::kBlueHold, [this] { kick(Side::Blue, true); }},
        {h::kBlueRelease, [this] { kick(Side::Blue, false); }},
        {h::kRedHold, [this] { kick(Side::Red, true); }},
        {h::kRedRelease, [this] { kick(Side::Red, false); }},
        {kPunchHold, [this] { punch(true); }},
        {kPunchRelease, [this] { punch(false); }},
    };
    for (const auto& [name, run] : handlers) ui().registerHandler(std::string(name), run, *this);
    activeTop = find(obj::kTop);
    for (size_t i = 0; i < fighters_.size(); ++i) {
        fighters_[i].root = find(kFighterNames[i]);
        // The place where the scene put the fighter becomes its place for every later reset. A
        // fighter not found keeps a null root, which the loops below skip.
        if (fighters_[i].root) fighters_[i].spawn = fighters_[i].root->position().xy();
    }
}

void FightersSandbox::start() {
    showScore();
    // Without these calls both sides' startWaitFlag stays set and the driver's decide() starts no
    // kicks.
    if (auto* driver = findScript<Player_AI>(obj::kPluginDeposu)) {
        driver->defence_FirstRedAttack();
        driver->defence_FirstRedAttack_();
    }
}

void FightersSandbox::kick(Side side, bool hold) {
    for (const Fighter& f : fighters_) {
        if (!f.root) continue;
        // The side comes from the start of the object's name, so any name not beginning with
        // "Blue" counts as Red.
        const Side own = f.root->name().starts_with("Blue") ? Side::Blue : Side::Red;
        auto* kicker = f.root->getComponent<PlayerController>();
        if (!kicker || own != side) continue;
        if (hold)
            kicker->KickHold();
        else
            kicker->KickRelease();
    }
}

// Unlike kick(), this takes no side: one button moves the punchers of both teams.
void FightersSandbox::punch(bool hold) {
    for (const Fighter& f : fighters_)
        if (auto* puncher = f.root ? f.root->getComponent<PlayerScript>() : nullptr)
            hold ? puncher->PunchIt() : puncher->PullIt();
}

void FightersSandbox::update() {
    if (input().backPressed()) {
        app().quit();
        return;
    }
    // Done before the ball is looked at, so fighters are stood up even when there is no ball.
    for (Fighter& f : fighters_) referee(f);
    if (!activeTop) return;
    // The ball must be both past the line and under the bar. With a line at 10 and a bar at 3,
    // (10.5, 2) is a goal for Blue and (-10.5, 2) one for Red, but (10.5, 4) is no goal.
    const eng::Vec2 ball = activeTop->position().xy();
    if (std::abs(ball.x) > goalLineX && ball.y < barBottomY)
        scored(ball.x > 0);
    else
        watchBall();
}

void FightersSandbox::watchBall() {
    auto* rb = activeTop->getComponent<eng::Rigidbody2D>();
    if (!rb || rb->isKinematic()) return;
    if (rb->velocity().length() > kStillSpeed) {
        ballStillSince_ = -1;
        return;
    }
    const double now = time().time();
    // The first still frame only notes the time. A ball at rest from 10.0 s is dropped at 14.0 s,
    // unless it moves faster than kStillSpeed on a frame in between, which starts the count
    // afresh.
    if (ballStillSince_ < 0) ballStillSince_ = now;
    if (now - ballStillSince_ < kDeadBallSeconds) return;
    // Towards the emptier side, so that the drop is not straight onto the same spot.
    const float side = activeTop->position().x > 0 ? -1.0f : 1.0f;
    // A ball resting at x = 3 is pushed with a speed between -4 and -1, one at x = -3 with 1 to 4.
    dropBall({side * random().range(1.0f, 4.0f), 0});
}

// Callers must have checked activeTop first.
void FightersSandbox::dropBall(eng::Vec2 push) {
    activeTop->setPosition({ballSpawn, 0});
    if (auto* rb = activeTop->getComponent<eng::Rigidbody2D>()) {
        rb->setVelocity(push);
        rb->setAngularVelocity(0);
    }
    // With the old time left in place, a ball that stays slow after the drop would be dropped
    // again on the next frame.
    ballStillSince_ = -1;
}

void FightersSandbox::scored(bool blue) {
    (blue ? blueGoals : redGoals)++;
    log(blue ? "blue goal" : "red goal");
    showScore();
    // Takes the ball out of the goal within the same frame; left there, it would score again on
    // the next one. This needs ballSpawn to lie outside both goal mouths.
    dropBall({});
    for (Fighter& f : fighters_)
        if (f.root) standUp(f);
}

void FightersSandbox::showScore() {
    if (!scoreLabel) return;
    scoreLabel->text = "[4a8cff]BLUE " + std::to_string(blueGoals) + "[-]  -  [ff4a4a]" +
                       std::to_string(redGoals) + " RED[-]";
}

void FightersSandbox::referee(Fighter& f) {
    if (!f.root) return;
    const double now = time().time();
    // NaN compares false with any limit, so x needs the isfinite test. A fighter that is out is
    // put back at once, without the wait for kStuckSeconds.
    const bool out = !std::isfinite(f.root->position().x) || std::abs(f.root->position().y) > 60;
    if (!lying(*f.root) && !out) {
        f.lyingSince = -1;
        return;
    }
    if (f.lyingSince < 0) f.lyingSince = now;
    if (out || now - f.lyingSince >= kStuckSeconds) standUp(f);
}

// Needs a non-null root. It also serves fighters who are still standing, when a goal sends
// everyone back to their places.
void FightersSandbox::standUp(Fighter& f) {
    eng::GameObject& root = *f.root;
    std::vector<eng::GameObject*> limbs;
    for (std::string_view limb : {fighter::kLeftLeg, fighter::kRightLeg, fighter::kLeftArm,
                                  fighter::kRightArm, fighter::kHead})
        if (eng::GameObject* o = root.findChild(limb)) o->setLocalRotation(0);
    root.setPosition({f.spawn, root.localPosition().z});
    root.setRotation(0);
    // Moving and turning the objects does not take away their speed, so without this the fighter
    // would carry its old motion into the new pose.
    stopAll(root);
    f.lyingSince = -1;
}

} // namespace game
