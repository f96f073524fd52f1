// MainScript: spawning the two cars, kick-offs, the restart after a goal or an out, the goal
// mouths on and off the pitch, and the resets at the start of a match and on leaving it.

#include "match/main_script.h"

#include "field/ball_start.h"
#include "field/effect_controller.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"
#include "vehicles/area_effector.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/exhaust_puff.h"

#include <array>
#include <optional>
#include <span>
#include <string>

namespace game {

namespace {

// Cars, ball and goal mouths are put in place here, and the controller's flags, scores and stored
// match kind are returned to their starting values. newRound clears flags and scores before
// placing anything, while nextRound keeps them and only sets the field up again. Both go through
// playersReset for the cars and then start a routine for the ball. The cars are reached through
// Car_1 (Blue) and Car_2 (Red), which createCar fills, so a side without a car is skipped. The
// flag tables further down drive resetFlags, which the start and quit resets share.
constexpr eng::Vec3 kDefaultRedSpawn{12, -3, 0};
constexpr float kKickOffX = 12, kKickOffY = -3; // Blue at -x, Red at +x, in every arena
constexpr eng::Vec3 kKickOffSpot{0, -1, 0};
constexpr double kBallResetDelay = 0.1;
constexpr double kCarResetHold = 0.05;
constexpr float kSideLabelFade = 0.05f;

// Paths from the car for findChild, a slash leading to a grandchild. Pivots and wheels are both
// listed because each can carry a Rigidbody2D of its own, whose motion stopping the car's body
// would not clear.
constexpr std::array<std::string_view, 4> kWheelParts = {
    "BackWheelPivot", "FrontWheelPivot", "BackWheelPivot/BackWheel", "FrontWheelPivot/FrontWheel"};

// The match is exact and case-sensitive: "Blue" gives a side, "blue" gives nullopt, which
// createCar logs and refuses.
std::optional<Side> parseSide(std::string_view side) {
    if (side == "Blue") return Side::Blue;
    if (side == "Red") return Side::Red;
    return std::nullopt;
}

void stopMotion(eng::GameObject& o) {
    if (auto* body = o.getComponent<eng::Rigidbody2D>()) {
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
}

// Copies the position only, z included; rotation and velocity are not touched. If either the
// object or the point is missing, the object stays where it is.
void moveTo(eng::Ref<eng::GameObject>& object, eng::GameObject* point) {
    if (object && point) object->setPosition(point->position());
}

} // namespace

// ---- Spawning --------------------------------------------------------------------------

void MainScript::createCar(std::string_view side, int carID) {
    std::optional<Side> s = parseSide(side);
    if (!s) return log("createCar: no side " + std::string(side));
    bool blue = *s == Side::Blue;
    const auto& stock = blue ? stockBlueCars : stockRedCars;
    // The side and ID are checked before the old car is destroyed, so a bad request leaves the
    // present car in play. The test for a negative ID must come before the cast to size_t, which
    // would turn -1 into a huge index.
    if (carID < 0 || carID >= static_cast<int>(stock.size()) || !stock[size_t(carID)])
        return log("createCar: no " + std::string(side) + " car " + std::to_string(carID));

    // The stored arena number indexes carSpawnPoints. Outside its range the default point is used
    // and logged, and the car is still created.
    int arena = prefs().getInt(keys::mapStatus);
    eng::Vec3 p = kDefaultRedSpawn;
    if (arena >= 0 && arena < static_cast<int>(carSpawnPoints.size()))
        p = carSpawnPoints[size_t(arena)];
    else
        log("createCar: no spawn point for arena " + std::to_string(arena));
    // Spawn points are kept for Red's side and mirrored for Blue: the default {12, -3, 0} puts
    // Blue at x = -12.
    if (blue) p.x = -p.x;

    eng::Ref<eng::GameObject>& slot = blue ? Car_1 : Car_2;
    // Each side has one car at most, so the previous one goes before its slot is refilled.
    if (slot) scene().destroy(slot.get());
    eng::GameObject& car = scene().instantiate(*stock[size_t(carID)], p, 0);
    car.setActive(true);
    car.setName(std::string(blue ? obj::kBlueCar : obj::kRedCar));
    slot = &car;

    auto* controller = car.getComponent<CarController2D>();
    // A car without the controller stays in the scene and in its slot; only the set-up below is
    // skipped.
    if (!controller) return log("createCar: car without CarController2D");
    if (controller->egzos) ExhaustPuff::prepare(*controller->egzos);
    // Cleared first, so that a car keeps no button from its stock object when no case below
    // applies.
    controller->thisJumpButton = nullptr;
    // Each mode counts only when the other is off, so the mode flags must be set before the cars
    // are created. With _1player alone, Red gets oneplayerRedJumpButton and Blue gets none; with
    // both flags set or both clear, neither car gets one.
    bool onePlayer = _1player && !_2players, twoPlayers = _2players && !_1player;
    if (blue && twoPlayers) controller->thisJumpButton = twoPlayersBlueJumpButton;
    if (!blue && onePlayer) controller->thisJumpButton = oneplayerRedJumpButton;
    if (!blue && twoPlayers) controller->thisJumpButton = twoPlayersRedJumpButton;
}

void MainScript::initsStartAICars(int car1_ID, int car2_ID) {
    createCar("Blue", car1_ID);
    createCar("Red", car2_ID);
}

// Each call checks and logs for itself, so a bad ID for one side does not keep the other side's
// car from being created.
void MainScript::spawnCars(int car1_ID, int car2_ID) {
    createCar("Blue", car1_ID);
    createCar("Red", car2_ID);
}

// ---- Rounds ----------------------------------------------------------------------------

void MainScript::newRound() {
    if (u) {
        u->fullReset();
        // Spawning is stopped whatever the mode and started again only with powerUps on, so a
        // match without them does not inherit spawning from the one before.
        u->stoppowerUpSpawn();
        if (powerUps) u->startpowerUpSpawn();
    }
    // Clears scores and flags before the cars and ball are placed. The mode flags survive it,
    // powerUps among them.
    resetAllVariablesForStart();
    playersReset();
    startRoutine("topResetforRed", topResetforRed());
}

void MainScript::nextRoundforRed() {
    nextRound(Side::Red);
}

void MainScript::nextRoundforBlue() {
    nextRound(Side::Blue);
}

// The restart within a match: scores and flags stay as they are, and power-ups are deleted without
// stopping or restarting their spawning as newRound does.
void MainScript::nextRound(Side side) {
    if (u) {
        u->fullReset();
        u->deleteCurrentPowerUps();
    }
    playersReset();
    if (side == Side::Red)
        startRoutine("topResetforRed", topResetforRed());
    else
        startRoutine("topResetforBlue", topResetforBlue());
}

void MainScript::playersReset() {
    if (u) u->lastHit = "";
    // Clears both first-hit marks of the areaEffector on a goal's child object. A missing goal,
    // child or component is skipped, so one side's goal can be absent without affecting the other.
    auto clearDamper = [](eng::Ref<eng::GameObject>& goal, std::string_view damper) {
        eng::GameObject* o = goal ? goal->findChild(damper) : nullptr;
        if (auto* effector = o ? o->getComponent<areaEffector>() : nullptr)
            effector->rightFirstHit_inNewRound = effector->leftFirstHit_inNewRound = false;
    };
    clearDamper(blueKale, obj::kAreaEffectorLeft);
    clearDamper(redKale, obj::kAreaEffectorRight);
    startRoutine("playerresetupdatechanger", playerresetupdatechanger());
    eng::GameObject* sound = find(obj::kEffectSource);
    if (auto* effects = sound ? sound->getComponent<effectController>() : nullptr)
        effects->PlayDuduk();
}

// Both cars are back in place before the wait begins; the wait only keeps the routine running for
// another 0.05 s.
eng::Routine MainScript::playerresetupdatechanger() {
    araba1reset();
    araba2reset();
    co_await eng::waitSeconds(kCarResetHold);
}

void MainScript::araba1reset() {
    resetCar(Side::Blue);
}

void MainScript::araba2reset() {
    resetCar(Side::Red);
}

void MainScript::resetCar(Side side) {
    bool blue = side == Side::Blue;
    eng::GameObject* car = (blue ? Car_1 : Car_2).get();
    if (!car) return;
    stopMotion(*car);
    // The spawn point supplies only the depth, 0 if it is missing. x and y come from the
    // constants, so Blue restarts at (-12, -3) and Red at (12, -3) even in an arena whose
    // createCar point differs.
    eng::GameObject* depth = find(blue ? obj::kBluePlayer1SpawnPoint : obj::kRedPlayer1SpawnPoint);
    float z = depth ? depth->position().z : 0;
    car->setPosition({blue ? -kKickOffX : kKickOffX, kKickOffY, z});
    car->setRotation(0);
    // Without this the wheels would carry their old speed into the kick-off and drag the stopped
    // car with them.
    for (std::string_view part : kWheelParts)
        if (eng::GameObject* wheel = car->findChild(part)) stopMotion(*wheel);

    auto* c = car->getComponent<CarController2D>();
    if (!c) return;
    c->ontekeryerdemi = c->arkatekeryerdemi = false;
    // Each controller has fields for both cars, and only the pair belonging to this side is
    // cleared, so that a press from before the reset does not carry over.
    if (blue)
        c->arac1_sagbutonbasilimi = c->arac1_solbutonbasilimi = false;
    else
        c->arac2_sagbutonbasilimi = c->arac2_solbutonbasilimi = false;
    c->firstHitGround = c->carFirstHitGround = false;
}

eng::Routine MainScript::topReset(Side side) {
    // Set before the wait, so other code can read the kick-off side while the ball is still to be
    // moved.
    sira_Red = side == Side::Red;
    co_await eng::waitSeconds(kBallResetDelay);
    // Read after the wait, since activeTop may change or be emptied during the 0.1 s; with no ball
    // the routine simply ends.
    eng::GameObject* ball = activeTop.get();
    if (!ball) co_return;
    if (auto* body = ball->getComponent<eng::Rigidbody2D>()) {
        // The body comes out of this pair non-kinematic whatever it was before, and its velocities
        // are zeroed after that.
        body->setKinematic(true);
        body->setKinematic(false);
        body->setVelocity({});
        body->setAngularVelocity(0);
    }
    ball->setRotation(0);
    // Any fade still running from an earlier restart is stopped first, so that the new one starts
    // from its beginning.
    if (auto* blink = ball->getComponent<ballStart>()) {
        blink->stopFade();
        blink->startFade();
    }
    ball->setPosition(kKickOffSpot);
}

// ---- Goal mouths -----------------------------------------------------------------------

void MainScript::Kale_InFunction() {
    // Only the goals are moved in. The ball, which Kale_OutFunction also moves away, returns
    // through topReset.
    moveTo(blueKale, find(obj::kBlueKaleSpawnPoint));
    moveTo(redKale, find(obj::kRedKaleSpawnPoint));
}

void MainScript::Kale_OutFunction() {
    moveTo(blueKale, find(obj::kBlueKaleOutPoint));
    moveTo(redKale, find(obj::kRedKaleOutPoint));
    moveTo(activeTop, find(obj::kBallOutPoint));
}

// ---- Resets ----------------------------------------------------------------------------

namespace {

using Flag = bool MainScript::*;

// The match's screens closed and its end undone.
constexpr Flag kMatchScreens[] = {
    &MainScript::stoppedFlag,
    &MainScript::quitFlag,
    &MainScript::goalWidgetEnable,
    &MainScript::gameEndFlag,
    &MainScript::macBittimi,
    &MainScript::settingsOpenFlag,
    &MainScript::redCostimizeEnable,
    &MainScript::blueCostimizeEnable,
    &MainScript::matchSettingsEnable,
    &MainScript::leaderBoardFullFlag,
    &MainScript::multiRematchRequestFlag,
    &MainScript::multiplayerOpenFlag,
    &MainScript::connectionErrorOpenFlag,
    &MainScript::firstconnectionErrorOpenFlag,
    &MainScript::serverErrorOccurred,
    &MainScript::joinRoomFlag,
    &MainScript::inBigLeaderBoardFlag,
    &MainScript::areyousureexitPanel,
};
// The guards against goals, outs and repeated presses, armed.
constexpr Flag kGuards[] = {
    &MainScript::canGoal,
    &MainScript::canAutTrig,
    &MainScript::canClickBack,
    &MainScript::escCanClickable,
    &MainScript::multiRematchSpamFlag,
    &MainScript::mpRoomEnterSpamFlag,
};
// Kept at a match start because later steps read them: createCar picks jump buttons by _1player
// and _2players, and newRound restarts spawning by powerUps.
constexpr Flag kModes[] = {
    &MainScript::_1player,      &MainScript::_2players, &MainScript::_penaltymode,
    &MainScript::_cpuvscpumode, &MainScript::cpuMode,   &MainScript::powerUps,
};
// A group of its own because no other has its set of resets: leaving a match does not touch this
// flag.
constexpr Flag kOpponentSearch[] = {&MainScript::inMultiOppSearching};
// Only the launch sets these: the settings read back right after it, the kick-off side, and
// the screens outside a match.
constexpr Flag kLaunchOff[] = {
    &MainScript::replayMode,
    &MainScript::oneButtonMode,
    &MainScript::endlessMode,
    &MainScript::playersUpdateReset,
    &MainScript::sira_Red,
    &MainScript::firstRegistertoMultiplayer,
    &MainScript::tournamentOpenFlag,
    &MainScript::tournamentSureQuitFlag,
    &MainScript::youcantrestartFlag,
    &MainScript::inFixtureOpenFlag,
    &MainScript::inSelectCountryOpenFlag,
    &MainScript::dailyRewardOpenFlag,
    &MainScript::insufficientGoldOpenFlag,
    &MainScript::insufficientGoldFormOpenFlag,
};
constexpr Flag kLaunchOn[] = {
    &MainScript::escapeButtonStatusEnabled,
    &MainScript::dailyRewardcanClosable,
    &MainScript::canClaimGold,
    &MainScript::everyPlayButtonOnRight,
};

// Each FlagReset value becomes one bit, so a group can name several resets in one number. A value
// of 1, for instance, gives 1 << 1 = 2. The values must stay distinct and below the bit width of
// unsigned.
constexpr unsigned kAtStartUp = 1u << unsigned(MainScript::FlagReset::StartUp);
constexpr unsigned kAtMatchStart = 1u << unsigned(MainScript::FlagReset::MatchStart);
constexpr unsigned kAtQuit = 1u << unsigned(MainScript::FlagReset::Quit);

/// Flags reset together: the value they go back to and the resets that include them.
struct FlagGroup {
    // A view of one of the arrays above, which are static and so outlive it.
    std::span<const Flag> flags;
    bool value;
    unsigned resets;
};
// To have a flag reset, add it to the table with the right value and resets. A flag in no table
// keeps its value through every call of resetFlags.
constexpr FlagGroup kFlagGroups[] = {
    {kMatchScreens, false, kAtStartUp | kAtMatchStart | kAtQuit},
    {kGuards, true, kAtStartUp | kAtMatchStart | kAtQuit},
    {kModes, false, kAtStartUp | kAtQuit}, // a new match keeps the mode it was entered in
    {kOpponentSearch, false, kAtStartUp | kAtMatchStart},
    {kLaunchOff, false, kAtStartUp},
    {kLaunchOn, true, kAtStartUp},
};

/// The kind of match in the store, cleared at launch and on leaving a match: a tournament or
/// online match cut short is never resumed as one.
constexpr std::string_view kMatchKindKeys[] = {keys::isMultiplayer, keys::isThisTournamentMatch,
                                               keys::turnuvaReadymatch1Start,
                                               keys::turnuvaReadymatch2Start};

} // namespace

// Applies every group whose bits include this reset. At MatchStart the screens and the opponent
// search go to false and the guards to true, while the modes and both launch groups are passed
// over.
void MainScript::resetFlags(FlagReset when) {
    for (const FlagGroup& g : kFlagGroups)
        if (g.resets & (1u << unsigned(when)))
            for (Flag f : g.flags) this->*f = g.value;
}

// These values live in the store and would outlast the session, so clearing flags is not enough.
// With isMultiplayer back at 0, oneplayer_onebuttonIn shows its layout again.
void MainScript::clearMatchKind() {
    for (std::string_view key : kMatchKindKeys) prefs().setInt(key, 0);
}

// MatchStats recognises a new match by both scores and totalBoundCount being 0 at a frozen ball,
// so these must be cleared together and before the first kick-off.
void MainScript::clearScores() {
    totalGoalCount = totalBoundCount = 0;
    redTeamNearGoal = blueTeamNearGoal = redTeamTotalKick = blueTeamTotalKick = 0;
    blueTeamScore = redTeamScore = 0;
    // A side's score may be shown by several labels; empty entries are skipped.
    for (auto* labels : {&blueScoreStatusLabel, &redScoreStatusLabel})
        for (auto& label : *labels)
            if (label) label->text = "0";
    if (u) u->lastHit = "";
}

void MainScript::resetAllVariablesForStart() {
    // A match started during the menu's quit countdown ends the countdown and its panel.
    if (quitFlag) quitBackFunction();
    online_.closeForMatch();
    // Must follow the quitFlag test above, because quitFlag is among the flags cleared here and
    // the countdown would then go unnoticed.
    resetFlags(FlagReset::MatchStart);
    clearScores();
    prefs().makeRoomForNewKeys(); // for the scores and counts the match writes in play
    fadeNamed(obj::kPlayerInfoBlue, 1, kSideLabelFade);
    fadeNamed(obj::kPlayerInfoRed, 1, kSideLabelFade);
}

void MainScript::resetAllVariablesForQuit() {
    // A goal or out sequence under way ends with the match it belonged to.
    for (std::string_view r :
         {routine::kRedGoalIn, routine::kBlueGoalIn, routine::kRedAutIn, routine::kBlueAutIn})
        stopRoutines(r);
    // The time scale is global, so a value changed during the match would otherwise carry on into
    // the menu.
    time().setTimeScale(_timeScale);
    // Unlike a match start, this clears the modes too. With all four play modes off, MatchStats
    // stops counting touches.
    resetFlags(FlagReset::Quit);
    startRoutine("topPasifNum", topPasifNum());
    clearMatchKind();
    clearScores();
    setLabelText(obj::kPlayerInfoRed, "");
    setLabelText(obj::kPlayerInfoBlue, "");
    // Also takes the ball off the pitch, along with both goals.
    Kale_OutFunction();
    if (u) {
        u->fullReset();
        // Spawning stays off from here until newRound starts it again for a match with powerUps.
        u->stoppowerUpSpawn();
    }
}

} // namespace game
