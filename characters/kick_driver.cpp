/*
 * Decides for each side when to press its kick, using timed routines and three flags. update()
 * copies the match state from the hub, and decide() then starts kickFunc() when the flags allow
 * it; the routines set canKick and canKick2 again after their waits. decide() starts no kick until
 * startWaitFlag is cleared, at the end of AI_TurnNormalMode() or startDelayRoutine(). Routines are
 * started and stopped by name, and the names differ by side so that stopping one side's leaves the
 * other's running.
 */
#include "characters/kick_driver.h"

#include "characters/fighter_names.h"
#include "characters/fighters_sandbox.h"
#include "characters/kick_handlers.h"
#include "match/pref_keys.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/ui/ui.h"
#include "scene/contract.h"

#include <limits>

namespace game {

namespace {

// A missing character counts as infinitely far, so it never makes its side near.
float distance(const eng::GameObject* a, const eng::GameObject& b) {
    return a ? (a->position().xy() - b.position().xy()).length()
             : std::numeric_limits<float>::max();
}

} // namespace

const KickDriver::Names& KickDriver::namesOf(Side side) {
    static const Names kBlue{"kickFunc",          "canKick2Changer",           "firstkickFunc",
                             "AI_TurnNormalMode", "defence_FirstRedAttackNum", "startDelay"};
    static const Names kRed{"kickFunc_",          "canKick2Changer_",           "firstkickFunc_",
                            "AI_TurnNormalMode_", "defence_FirstRedAttackNum_", "startDelay_"};
    return side == Side::Blue ? kBlue : kRed;
}

float KickDriver::r(float a, float b) {
    return random().range(a, b);
}

void KickDriver::awake() {
    p1 = find(fighter::kBluePlayer1);
    p2 = find(fighter::kBluePlayer2);
    p3 = find(fighter::kRedPlayer1);
    p4 = find(fighter::kRedPlayer2);
    m = findScript<MainScript>(obj::kMainObj);
    sandbox_ = findScript<FightersSandbox>(FightersSandbox::kObjectName);
}

template <class Hub> void KickDriver::follow(const Hub& hub) {
    cpuFlag = hub.cpuMode;
    ballPoint = hub.activeTop;
    bothSides_ = hub._cpuvscpumode;
    siraRed_ = hub.sira_Red;
}

void KickDriver::update() {
    // The match controller comes first when both hubs exist. With neither, nothing refreshes
    // cpuFlag, which starts out false and ends the update early.
    if (m)
        follow(*m);
    else if (sandbox_)
        follow(*sandbox_);
    if (!cpuFlag || !ballPoint) return;
    decide(Side::Blue);
    if (drivesRed_ && bothSides_) decide(Side::Red);
}

bool KickDriver::sideNearBall(Side side) const {
    const eng::GameObject* a = side == Side::Blue ? p1.get() : p3.get();
    const eng::GameObject* b = side == Side::Blue ? p2.get() : p4.get();
    return distance(a, *ballPoint) < kNearBall || distance(b, *ballPoint) < kNearBall;
}

void KickDriver::decide(Side side) {
    // A side without characters has nobody to kick for.
    if (side == Side::Blue ? !p1 && !p2 : !p3 && !p4) return;
    SideFlags& f = flags(side);
    const Names& n = namesOf(side);
    const bool near = sideNearBall(side);
    // Written as the side comes near, not on every frame it stays there.
    bool& wasNear = side == Side::Blue ? blueWasNear_ : redWasNear_;
    if (near && !wasNear && side == nearLogSide_) log("yakin");
    wasNear = near;
    // A near ball cuts short the wait between ordinary kicks. While it stays near, a new kick
    // comes every 0.4 to 1.0 s, as canKick2Changer() allows, instead of every 1.1 to 2.9 s.
    if (near && f.canKick2 && !f.startWaitFlag) {
        startRoutine(n.canKick2Changer, canKick2Changer(side));
        f.canKick2 = false;
        // The stopped routine can no longer set canKick itself, so the flag is set here by hand.
        // If it was stopped during a hold, the new routine's release ends that hold.
        stopRoutines(n.kickFunc);
        f.canKick = true;
        startRoutine(n.kickFunc, kickFunc(side));
    } else if (f.canKick && !f.startWaitFlag) {
        startRoutine(n.kickFunc, kickFunc(side));
    }
}

void KickDriver::press(Side side, bool hold) {
    namespace h = kick_handler;
    // In multiplayer the side asked for is ignored: the stored currentSide picks the handler, with
    // 1 meaning Red.
    if (prefs().getInt(keys::isMultiplayer) == 1) {
        const bool red = prefs().getInt(keys::currentSide) == 1;
        ui().call(red ? (hold ? h::kOnlineRedHold : h::kOnlineRedRelease)
                      : (hold ? h::kOnlineBlueHold : h::kOnlineBlueRelease));
        return;
    }
    if (side == Side::Blue)
        ui().call(hold ? h::kBlueHold : h::kBlueRelease);
    else
        ui().call(hold ? h::kRedHold : h::kRedRelease);
}

// Only kickFunc() asks this, and only before a hold. The first kick and the kick-off presses go
// ahead without it.
bool KickDriver::mayPress(Side side) const {
    const int tournament = prefs().getInt(keys::isThisTournamentMatch);
    const bool gate = side == Side::Red || canJumpNow_ExternalFactor;
    return gate && (tournament == 0 || tournament == 1);
}

eng::Routine KickDriver::kickFunc(Side side) {
    // Cleared for the whole routine, so that decide() does not start a second one on top of it.
    flags(side).canKick = false;
    if (mayPress(side)) press(side, true);
    co_await eng::waitSeconds(r(0.1f, 0.4f));
    // Released without asking mayPress(), so a hold still ends if the Blue gate closes in the
    // meantime.
    press(side, false);
    co_await eng::waitSeconds(r(1.0f, 2.5f));
    flags(side).canKick = true;
}

eng::Routine KickDriver::canKick2Changer(Side side) {
    co_await eng::waitSeconds(r(0.4f, 1.0f));
    flags(side).canKick2 = true;
}

eng::Routine KickDriver::firstkickFunc(Side side) {
    press(side, true);
    co_await eng::waitSeconds(r(0.1f, 0.4f));
    press(side, false);
}

eng::Routine KickDriver::AI_TurnNormalMode(Side side) {
    // Leaving here keeps startWaitFlag set, so a side the computer does not play stays silent.
    if (!cpuFlag || (side == Side::Red && !bothSides_)) co_return;
    startRoutine(namesOf(side).firstkickFunc, firstkickFunc(side));
    // The first kick is held for 0.4 s at most, so it is over well before decide() may start kicks
    // of its own.
    co_await eng::waitSeconds(2.5);
    flags(side).startWaitFlag = false;
}

eng::Routine KickDriver::defence_FirstRedAttackNum(Side side) {
    log(namesOf(side).defence_FirstRedAttackNum);
    // The wait also gives update() time to copy cpuFlag and bothSides_ from the hub before
    // AI_TurnNormalMode() reads them.
    co_await eng::waitSeconds(r(0.32f, 0.42f));
    startRoutine(namesOf(side).AI_TurnNormalMode, AI_TurnNormalMode(side));
}

eng::Routine KickDriver::startDelayRoutine(Side side) {
    const Names& n = namesOf(side);
    stopRoutines(n.kickFunc);
    // For Blue with siraRed_ false, the button is held from 2.2 to 2.7 s and again until 3.7 s,
    // then the first kick starts and the gate opens at 6.2 s. Red's opens at 5.2 s. With siraRed_
    // true everything comes 0.8 s later.
    co_await eng::waitSeconds(siraRed_ ? 3.0 : 2.2);
    // The kick-off dance: two short presses, half a second and a second apart.
    for (double pause : {0.5, 1.0}) {
        press(side, true);
        co_await eng::waitSeconds(pause);
        press(side, false);
    }
    startRoutine(n.firstkickFunc, firstkickFunc(side));
    co_await eng::waitSeconds(side == Side::Blue ? 2.5 : 1.5);
    flags(side).startWaitFlag = false;
}

void KickDriver::defenceFirstAttack(Side side) {
    const Names& n = namesOf(side);
    log(side == Side::Blue ? "defence_FirstRedAttack" : "defence_FirstRedAttack_");
    startRoutine(n.defence_FirstRedAttackNum, defence_FirstRedAttackNum(side));
}

void KickDriver::startDelayOf(Side side) {
    startRoutine(namesOf(side).startDelay, startDelayRoutine(side));
}

// The routines that could open a gate are stopped before the flags are set, so none can open it
// afterwards. kickFunc() is left running, so a kick under way still gets its release. Both gates
// are shut again until a new start or defence call.
void KickDriver::resetVariables() {
    for (Side side : {Side::Blue, Side::Red}) {
        const Names& n = namesOf(side);
        for (std::string_view name :
             {n.startDelay, n.defence_FirstRedAttackNum, n.AI_TurnNormalMode, n.firstkickFunc})
            stopRoutines(name);
        flags(side) = SideFlags{};
    }
}

} // namespace game
