#pragma once
// What the two kick drivers share, once per side: a driver presses a side's one-button kick
// handler now and then, and at once when one of that side's two characters comes within 5.5
// units of the ball, but only after the side's start gate has opened. Player_AI drives both
// sides, Player_AI2 the Blue side only.
//
// In the car game nothing opens a gate, so no kick is pressed and no random number is drawn;
// the fighters' sandbox opens them through defence_FirstRedAttack.

#include "match/main_script.h"
#include "platform/core/script.h"

#include <array>
#include <string_view>

namespace game {

class FightersSandbox;

class KickDriver : public eng::Script {
  public:
    /// One side's flags, all armed when the driver is made.
    struct SideFlags {
        bool canKick = true;       ///< a kick routine may start
        bool canKick2 = true;      ///< a near-ball kick may start
        bool startWaitFlag = true; ///< the start gate: presses wait while it is set
    };

    /// Copied from the hub's cpuMode every frame: a computer side is playing.
    bool cpuFlag = false;
    /// canKick, canKick2, startWaitFlag; the Red ones are canKick_, canKick2_, startWaitFlag_.
    SideFlags blue, red;
    /// Allows the Blue press; the goal script clears it for 1.55 s after a goal.
    bool canJumpNow_ExternalFactor = true;
    /// The ball in play, every frame; and the characters "BluePlayer1", "BluePlayer2",
    /// "RedPlayer1", "RedPlayer2".
    eng::Ref<eng::GameObject> ballPoint, p1, p2, p3, p4;

    static constexpr float kNearBall = 5.5f;

    /// Stops the start, defence, normal-mode and first-kick routines of both sides and arms
    /// every flag again.
    void resetVariables();
    /// Open a side's gate after a short wait, kicking once first.
    void defence_FirstRedAttack() { defenceFirstAttack(Side::Blue); }
    void defence_FirstRedAttack_() { defenceFirstAttack(Side::Red); }
    /// The kick-off sequence of presses that opens a side's gate.
    void startDelay() { startDelayOf(Side::Blue); }
    void startDelay_() { startDelayOf(Side::Red); }

    SideFlags& flags(Side side) { return side == Side::Blue ? blue : red; }

  protected:
    /// drivesRed: the Red side is driven too (in computer-against-computer matches);
    /// nearLogSide: the side whose nearness is written to the log.
    KickDriver(bool drivesRed, Side nearLogSide)
        : drivesRed_(drivesRed), nearLogSide_(nearLogSide) {}

    void awake() override;
    void update() override;

  private:
    struct Names {
        std::string_view kickFunc, canKick2Changer, firstkickFunc, AI_TurnNormalMode,
            defence_FirstRedAttackNum, startDelay;
    };
    static const Names& namesOf(Side side);

    /// The hub's match state, from the match controller or the sandbox's stand-in.
    template <class Hub> void follow(const Hub& hub);
    void decide(Side side);
    bool sideNearBall(Side side) const;
    void press(Side side, bool hold);
    bool mayPress(Side side) const;
    float r(float a, float b);

    void defenceFirstAttack(Side side);
    void startDelayOf(Side side);
    eng::Routine kickFunc(Side side);
    eng::Routine canKick2Changer(Side side);
    eng::Routine firstkickFunc(Side side);
    eng::Routine AI_TurnNormalMode(Side side);
    eng::Routine defence_FirstRedAttackNum(Side side);
    eng::Routine startDelayRoutine(Side side);

    bool drivesRed_;
    Side nearLogSide_;
    bool bothSides_ = false; ///< the hub's _cpuvscpumode
    bool siraRed_ = false;   ///< the hub's sira_Red
    bool blueWasNear_ = false, redWasNear_ = false;
    eng::Ref<MainScript> m;
    eng::Ref<FightersSandbox> sandbox_;
};

} // namespace game
