// powerUps_: the effects of taken pick-ups and their cancels. Every effect applies its change,
// holds it and restores it. The routines are named per side ("powerUp_PlayerFreeze/Red"), so
// that a starter ends only the effects of its own family on its own side: an effect for the
// other side holds its full time and restores itself.

#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "powerups/power_ups.h"
#include "powerups/powerups_parts.h"
#include "scene/contract.h"
#include "vehicles/car_controller_2d.h"

#include <algorithm>
#include <optional>

namespace game {

namespace {

constexpr double kEffectHold = 10; // s: ball, goal, car size, jump and drive
constexpr double kFreezeHold = 4;  // s

constexpr std::string_view kBallBigger = "powerUp_BallBigger";
constexpr std::string_view kBallSmaller = "powerUp_BallSmaller";
/// A routine named per side: Red's name (team 0) and Blue's, written out so that starting
/// or stopping one makes no string.
struct Sided {
    std::string_view red, blue;
};
constexpr Sided kPlayerBigger{"powerUp_PlayerBigger/Red", "powerUp_PlayerBigger/Blue"};
constexpr Sided kPlayerSmaller{"powerUp_PlayerSmaller/Red", "powerUp_PlayerSmaller/Blue"};
constexpr Sided kJumpIncrease{"powerUp_PlayerJumpIncrease/Red", "powerUp_PlayerJumpIncrease/Blue"};
constexpr Sided kJumpDecrease{"powerUp_PlayerJumpDecrease/Red", "powerUp_PlayerJumpDecrease/Blue"};
constexpr Sided kPlayerFreeze{"powerUp_PlayerFreeze/Red", "powerUp_PlayerFreeze/Blue"};
constexpr Sided kBasketIncrease{"powerUp_BasketIncrease/Red", "powerUp_BasketIncrease/Blue"};
constexpr Sided kBasketDecrease{"powerUp_BasketDecrease/Red", "powerUp_BasketDecrease/Blue"};

/// Jump force, engine sound level and acceleration of a car: as it starts, boosted, slowed.
struct DriveValues {
    float jumpForce, soundLevel, acceleration;
};
constexpr DriveValues kNormalDrive{12500, 0.125f, 160};
constexpr DriveValues kBoostedDrive{25000, 0.325f, 550};
constexpr DriveValues kSlowedDrive{2500, 0.075f, 50};

/// The goals' sizes and places while enlarged or reduced, by arena (none: no goal effects
/// there). Kale_1 is the left goal, Kale_2 the right one; the normal places are where the
/// pitch puts them.
constexpr float kGoalBigScale = 22.67589f, kGoalSmallScale = 14.3205f;
struct GoalEffectPlaces {
    std::array<eng::Vec3, 2> big, small;
};
const std::array<std::optional<GoalEffectPlaces>, 6> kGoalEffects = {{
    GoalEffectPlaces{{{{-30.14f, -0.22f, 10}, {30.14f, -0.22f, 10}}},
                     {{{-28.42f, -2.22f, 10}, {28.42f, -2.22f, 10}}}},
    GoalEffectPlaces{{{{-30.27f, 6.25f, 10}, {30.27f, 6.25f, 10}}},
                     {{{-29.4f, 4.3f, 10}, {29.4f, 4.3f, 10}}}},
    GoalEffectPlaces{{{{-29.2f, 1, 10}, {29.2f, 1, 10}}},
                     {{{-29.2f, -1.02f, 10}, {29.2f, -1.02f, 10}}}},
    std::nullopt,
    std::nullopt,
    GoalEffectPlaces{{{{-29.3f, 0.87f, 10}, {29.24f, 0.87f, 10}}},
                     {{{-27.4f, -1.11f, 10}, {27.4f, -1.11f, 10}}}},
}};
/// The goal effects' places on that arena, or null where goals do not change.
const GoalEffectPlaces* goalEffects(int arena) {
    if (arena < 0 || arena >= static_cast<int>(kGoalEffects.size())) return nullptr;
    const auto& places = kGoalEffects[static_cast<size_t>(arena)];
    return places ? &*places : nullptr;
}

/// On this arena a goal's effect ends with a snap instead of a tween.
constexpr int kSnapBackArena = 5;

bool validTeam(int team) {
    return team == 0 || team == 1;
}

/// A routine's name for one side.
std::string_view sided(const Sided& routine, int team) {
    return team == 0 ? routine.red : routine.blue;
}

/// Ends the object's tweens and brings it to that scale and local position over the time,
/// leaving it untouched when it is there already.
void restore(eng::Tweens& tweens, eng::GameObject& o, eng::Vec3 scale,
             std::optional<eng::Vec3> place, float seconds) {
    tweens.kill(o);
    if (o.localScale() != scale) tweens.scale(o, scale, seconds);
    if (place && o.localPosition() != *place) tweens.moveLocal(o, *place, seconds);
}

} // namespace

// ---- Starters ----------------------------------------------------------------------------

void powerUps_::ballBig() {
    startBall(Size::Big);
}

void powerUps_::ballSmall() {
    startBall(Size::Small);
}

void powerUps_::PlayerBig(int team) {
    startPlayerSize(team, Size::Big);
}

void powerUps_::PlayerSmall(int team) {
    startPlayerSize(team, Size::Small);
}

void powerUps_::PlayerJumpIncrease(int team) {
    startPlayerJump(team, Jump::Increase);
}

void powerUps_::PlayerJumpDecrease(int team) {
    startPlayerJump(team, Jump::Decrease);
}

void powerUps_::PlayerBasketIncrease(int team) {
    startBasket(team, Size::Big);
}

void powerUps_::PlayerBasketDecrease(int team) {
    startBasket(team, Size::Small);
}

void powerUps_::PlayerFreeze(int team) {
    if (!validTeam(team)) return;
    stopRoutines(sided(kPlayerFreeze, team));
    startRoutine(sided(kPlayerFreeze, team), playerFreeze(team));
}

void powerUps_::startBall(Size size) {
    stopRoutines(kBallSmaller);
    stopRoutines(kBallBigger);
    startRoutine(size == Size::Big ? kBallBigger : kBallSmaller, ballSize(size));
}

void powerUps_::startPlayerSize(int team, Size size) {
    if (!validTeam(team)) return;
    stopRoutines(sided(kPlayerBigger, team));
    stopRoutines(sided(kPlayerSmaller, team));
    const Sided& name = size == Size::Big ? kPlayerBigger : kPlayerSmaller;
    startRoutine(sided(name, team), playerSize(team, size));
}

void powerUps_::startPlayerJump(int team, Jump jump) {
    if (!validTeam(team)) return;
    cancelJump(team);
    const Sided& name = jump == Jump::Increase ? kJumpIncrease : kJumpDecrease;
    startRoutine(sided(name, team), playerJump(team, jump));
}

void powerUps_::startBasket(int team, Size size) {
    if (!validTeam(team)) return;
    stopRoutines(sided(kBasketIncrease, team));
    stopRoutines(sided(kBasketDecrease, team));
    const Sided& name = size == Size::Big ? kBasketIncrease : kBasketDecrease;
    startRoutine(sided(name, team), basketSize(team, size));
}

// ---- Effect routines ---------------------------------------------------------------------

eng::Routine powerUps_::ballSize(Size size) {
    tweens().scale(gameObject(), size == Size::Big ? BallbigScale : BallsmallScale,
                   bigAndSmallAnimTimer);
    co_await eng::waitSeconds(kEffectHold);
    tweens().scale(gameObject(), BallnormalScale, bigAndSmallAnimTimer);
}

eng::Routine powerUps_::playerSize(int team, Size size) {
    if (size == Size::Big) log("powerUp_PlayerBigger " + std::to_string(team));
    tweenCar(team, size, bigAndSmallAnimTimer);
    co_await eng::waitSeconds(kEffectHold);
    tweenCar(team, Size::Normal, bigAndSmallAnimTimer);
}

eng::Routine powerUps_::playerJump(int team, Jump jump) {
    const bool up = jump == Jump::Increase;
    const DriveValues& changed = up ? kBoostedDrive : kSlowedDrive;
    std::string_view indicator = up ? obj::kCarPowerUp : obj::kCarPowerDown;
    setJump(team, changed.jumpForce, changed.soundLevel, changed.acceleration);
    showIndicators(team, indicator, true);
    co_await eng::waitSeconds(kEffectHold);
    setJump(team, kNormalDrive.jumpForce, kNormalDrive.soundLevel, kNormalDrive.acceleration);
    showIndicators(team, indicator, false);
}

eng::Routine powerUps_::playerFreeze(int team) {
    freeze(team, true);
    co_await eng::waitSeconds(kFreezeHold);
    freeze(team, false);
}

eng::Routine powerUps_::basketSize(int team, Size size) {
    if (!goalEffects(arena())) co_return;
    tweenGoal(team, size, bigAndSmallAnimTimer / 2);
    co_await eng::waitSeconds(kEffectHold);
    tweenGoal(team, Size::Normal,
              arena() == kSnapBackArena ? resetTimer / 2 : bigAndSmallAnimTimer / 2);
}

// ---- Cancels -----------------------------------------------------------------------------

void powerUps_::fullReset() {
    log("fullReset");
    cancelBasketMeasures();
    cancelPlayer_1JumpEffect();
    cancelPlayer_2JumpEffect();
    cancelBallMeasures();
    // No effect outlasts a kick-off: car sizes and freezes go back too.
    cancelPlayerMeasures();
    cancelPlayerFreeze();
}

void powerUps_::cancelBallMeasures() {
    stopRoutines(kBallSmaller);
    stopRoutines(kBallBigger);
    tweens().kill(gameObject());
    gameObject().setLocalScale(BallnormalScale);
}

void powerUps_::cancelBasketMeasures() {
    for (int team : {0, 1}) {
        stopRoutines(sided(kBasketIncrease, team));
        stopRoutines(sided(kBasketDecrease, team));
    }
    const float seconds = resetTimer / 2;
    for (std::string_view name : {obj::kRedOnlyPota, obj::kBlueOnlyPota})
        if (eng::GameObject* part = find(name))
            restore(tweens(), *part, {1, 1, 1}, eng::Vec3{}, seconds);
    for (std::string_view name : {obj::kRedOnlyPotaOutparts, obj::kBlueOnlyPotaOutparts})
        if (eng::GameObject* part = find(name))
            restore(tweens(), *part, part->localScale(), eng::Vec3{}, seconds);
    const int index = arena();
    if (!goalEffects(index)) return;
    for (int team : {0, 1}) {
        eng::GameObject* g = goal(team);
        if (!g || static_cast<size_t>(index) >= normalGoalPlaces_.size()) continue;
        const GoalPlace& normal =
            normalGoalPlaces_[static_cast<size_t>(index)][static_cast<size_t>(team)];
        restore(tweens(), *g, {normal.scale, normal.scale, normal.scale}, normal.position, seconds);
    }
}

void powerUps_::cancelJump(int team) {
    if (!validTeam(team)) return;
    stopRoutines(sided(kJumpIncrease, team));
    stopRoutines(sided(kJumpDecrease, team));
    setJump(team, kNormalDrive.jumpForce, kNormalDrive.soundLevel, kNormalDrive.acceleration);
    showIndicators(team, obj::kCarPowerUp, false);
    showIndicators(team, obj::kCarPowerDown, false);
}

void powerUps_::cancelPlayerMeasures() {
    for (int team : {0, 1}) {
        stopRoutines(sided(kPlayerBigger, team));
        stopRoutines(sided(kPlayerSmaller, team));
        if (eng::GameObject* c = car(team))
            restore(tweens(), *c, carScale(team, Size::Normal), std::nullopt, resetTimer);
    }
}

void powerUps_::cancelPlayerFreeze() {
    for (int team : {0, 1}) {
        stopRoutines(sided(kPlayerFreeze, team));
        freeze(team, false);
    }
}

// ---- The pieces the effects change -------------------------------------------------------

eng::GameObject* powerUps_::car(int team) const {
    if (!m || !validTeam(team)) return nullptr;
    return (team == 0 ? m->Car_2 : m->Car_1).get();
}

eng::GameObject* powerUps_::goal(int team) const {
    if (!m || !validTeam(team)) return nullptr;
    return (team == 0 ? m->Kale_1 : m->Kale_2).get();
}

void powerUps_::setJump(int team, float force, float soundLevel, float acceleration) {
    eng::GameObject* c = car(team);
    auto* controller = c ? c->getComponent<CarController2D>() : nullptr;
    if (!controller) return;
    controller->jumpForce = force;
    controller->standardEngineSoundLevel = soundLevel;
    controller->Acceleration = acceleration;
}

void powerUps_::showIndicators(int team, std::string_view holder, bool on) {
    eng::GameObject* c = car(team);
    eng::GameObject* h = c ? c->findChild(holder) : nullptr;
    for (size_t i = 0; h && i < h->childCount(); ++i) h->child(i)->setActive(on);
}

void powerUps_::freeze(int team, bool frozen) {
    eng::GameObject* c = car(team);
    auto* controller = c ? c->getComponent<CarController2D>() : nullptr;
    if (!controller) return;
    // Only a frozen car is let go: letting go stops a car, which a moving one must not be.
    auto* body = controller->body();
    if (frozen)
        controller->freezePlayer();
    else if (body && body->isKinematic())
        controller->unfreezePlayer();
    if (eng::GameObject* ice = c->findChild(powerups::kCarFrozen)) ice->setActive(frozen);
}

eng::Vec3 powerUps_::carScale(int team, Size size) const {
    const auto& table = size == Size::Big     ? PlayerbigScales
                        : size == Size::Small ? PlayersmallScales
                                              : PlayernormalScales;
    const float step = size == Size::Big ? 0.25f : size == Size::Small ? -0.25f : 0;
    // The equipped model; a model past the tables (a garage car without a template) is
    // sized like the last one.
    int model = prefs().getInt(team == 0 ? keys::siraRedPivot : keys::siraBluePivot);
    eng::Vec3 s = table.empty()
                      ? eng::Vec3{1 + step, 1 + step, 1 + step}
                      : table[static_cast<size_t>(std::clamp(model, 0, int(table.size()) - 1))];
    if (team == 0) s.x = -s.x; // the Red car is mirrored
    return s;
}

void powerUps_::tweenCar(int team, Size size, float seconds) {
    if (eng::GameObject* c = car(team)) tweens().scale(*c, carScale(team, size), seconds);
}

void powerUps_::tweenGoal(int team, Size size, float seconds) {
    const int index = arena();
    eng::GameObject* g = goal(team);
    const GoalEffectPlaces* changed = goalEffects(index);
    if (!g || !changed || static_cast<size_t>(index) >= normalGoalPlaces_.size()) return;
    const GoalPlace& normal =
        normalGoalPlaces_[static_cast<size_t>(index)][static_cast<size_t>(team)];
    const size_t side = static_cast<size_t>(team);
    GoalPlace target = normal;
    if (size == Size::Big) target = {changed->big[side], kGoalBigScale};
    if (size == Size::Small) target = {changed->small[side], kGoalSmallScale};
    tweens().scale(*g, {target.scale, target.scale, target.scale}, seconds);
    tweens().moveLocal(*g, target.position, seconds);
    moveGoalParts(team, *g, normal, target, seconds);
}

/// The goal's scoring area grows, shrinks and moves with the goal frame, and the area above
/// its bar moves with the bar, so that a bigger goal also scores bigger.
void powerUps_::moveGoalParts(int team, const eng::GameObject& frame, const GoalPlace& normal,
                              const GoalPlace& target, float seconds) {
    // The goal of team 0 (Kale_1) stands in the left, Blue, goal mouth.
    eng::GameObject* mouth = find(team == 0 ? obj::kBluePota : obj::kRedPota);
    eng::GameObject* inner = find(team == 0 ? obj::kBlueOnlyPota : obj::kRedOnlyPota);
    eng::GameObject* outer =
        find(team == 0 ? obj::kBlueOnlyPotaOutparts : obj::kRedOnlyPotaOutparts);
    const eng::GameObject* arenaObj = frame.parent();
    if (!mouth || !arenaObj) return;
    const eng::Vec2 from = arenaObj->transformPoint(normal.position.xy());
    const eng::Vec2 to = arenaObj->transformPoint(target.position.xy());
    const float k = target.scale / normal.scale;
    if (inner) {
        eng::Vec2 shift = (to - from) + (mouth->position().xy() - from) * (k - 1);
        tweens().scale(*inner, {k, k, 1}, seconds);
        tweens().moveLocal(*inner, {shift, 0}, seconds);
    }
    const eng::GameObject* bar = frame.findChild(tag::kKaleDirekUst);
    if (outer && bar) {
        eng::Vec2 barLocal = bar->localPosition().xy();
        eng::Vec2 shift = (to - from) + barLocal * (target.scale - normal.scale);
        tweens().moveLocal(*outer, {shift, 0}, seconds);
    }
}

} // namespace game
