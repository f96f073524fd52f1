#pragma once
// CarPilot: the computer's driving for one car. It plans in its own frame of the pitch, in which
// its car attacks toward +x whatever its side, so that Blue and Red play exactly alike.
//
// Every few physics steps, or at once when the ball leaves the path it planned on, it tries a
// handful of manoeuvres (charge, charge after a pause, stop, back off, each with or without a
// jump) against the ball's predicted path: where its car would first touch the ball, and where
// the ball would go from that touch. It takes the manoeuvre whose
// touch sends the ball furthest toward the other goal and never back into its own; when no
// touch is worth it, the one that brings it to its post between the ball and its own goal. A
// jump to keep a ball out is one that meets it while the car still rises: coming down, the car
// would only drive it on. On
// its roof or in the air it turns toward level, and jumps again rather than land on a ball
// heading home; after each kick-off it waits a drawn moment,
// then comes up to a face-off with the other car (KickOffPlay); while the ball goes into its own
// goal it plays the keeper (GoalKeeper). Its level decides how late it sees the ball, how far
// ahead it plans, how well it aims, which manoeuvres it knows and how far back it holds when
// defending.

#include "platform/core/math.h"
#include "vehicles/ball_predictor.h"
#include "vehicles/cpu_level.h"
#include "vehicles/goal_keeper.h"
#include "vehicles/kickoff_play.h"

#include <vector>

namespace eng {
class Random;
}

namespace game {

enum class Side;

/// What a level changes.
struct PilotLevel {
    bool plainChase;        // drives at the ball, nothing more (the rest is for the planner)
    bool backsAway;         // when the one-player draw says defend, it drives away from the ball
    double reactionSeconds; // how old the ball it sees is
    float horizon;          // seconds of its own moves it plans
    float aimError;         // spread of its misjudging where the ball is, units
    bool waits;             // plans to wait before a charge
    bool defends;           // falls back when the other car will be first to the ball
    bool saves;             // jumps to keep out a ball that is going in
    float holdBack;         // units behind the ball it holds when defending
    float attackShare;      // of the one-player attack/defend draw
    double kickOffWaitMax;  // longest drawn wait after a kick-off's release, seconds
};

const PilotLevel& pilotLevel(CpuLevel level);

/// One car as the pilot sees it, in world terms.
struct CarView {
    eng::Vec2 position, velocity;
    float angle = 0; // degrees
    float spin = 0;  // degrees per second
    bool wheelsDown = false, landed = false;
    bool canJump = false, canJump2 = false, canAngleOnAir = false;
    /// The body's outline in its own frame, front toward +x (none: a box of about its size).
    const std::vector<eng::Vec2>* hull = nullptr;
};

struct PilotView {
    double now = 0;
    CarView me, rival;
    BallState ball;
    bool ballFrozen = false;   // held at the kick-off spot
    bool defending = false;    // the one-player draw says hold back
    bool jumpAnywhere = false; // the one-player draw says go for balls in the air: jump saves
};

struct PilotCommand {
    int drive = 0; // world direction: -1 left, +1 right, 0 nothing held
    bool jump = false;
};

class CarPilot {
  public:
    CarPilot(Side side, CpuLevel level);
    void setLevel(CpuLevel level);
    CpuLevel level() const { return level_; }

    PilotCommand decide(const PilotView& view, eng::Random& random);
    /// A frame its car sits out (not landed since its reset): the pilot still notes a kick-off,
    /// so that a car landing after the release plays it too.
    void watch(const PilotView& view);

    /// A body in the pilot's frame.
    struct Frame {
        eng::Vec2 pos, vel;
        float angle = 0, spin = 0;
    };
    /// A plan tried out: after `wait` seconds of stopping, hold `forward` (+1 toward the other
    /// goal); jump at the start when `jump`.
    struct Manoeuvre {
        int forward = 0;
        float wait = 0;
        bool jump = false;
    };
    /// A touch foreseen: so long after the plan starts, at that point of the car, the ball
    /// leaving it so; `rising` while the car still goes up.
    struct Touch {
        float seconds = -1; // below 0: no touch
        eng::Vec2 contact;
        BallState after;
        bool rising = false;
    };
    /// The first real touch of the plan from `car` (in the pilot's frame) on the ball's path, a
    /// state per physics step from now, with the other car out of the way.
    Touch foresee(const Manoeuvre& plan, const Frame& car,
                  const std::vector<BallState>& path) const;
    /// Takes the body's outline, as a view's hull gives it.
    void setHull(const std::vector<eng::Vec2>& hull);

  private:
    Frame own(const CarView& c) const;
    BallState ownBall(const BallState& b) const;
    int world(int forward) const { return forward * sign_; }

    void remember(const PilotView& view);
    bool kickOffWait(const PilotView& view, eng::Random& random);
    int rightYourself(const Frame& car, const CarView& view) const;
    /// Whether the car, falling, jumps again to keep from coming down on a ball heading home.
    bool hopsOver(const PilotView& view, const Frame& car);
    PilotCommand play(const PilotView& view, const Frame& car, eng::Random& random);
    PilotCommand chase(const PilotView& view, const Frame& car, bool away) const;
    /// The last plan carried on: a wait that is not over yet stops the car, then it drives.
    PilotCommand follow(double now, const Frame& car) const;
    /// Whether the ball as seen now has left the path the last plan was made on.
    bool surprised() const;
    /// What the manoeuvre is worth: where its first touch sends the ball, or, without a touch,
    /// where the ball goes anyway and how near its post it leaves the car.
    float tryOut(const Manoeuvre& plan, const Frame& car, const Frame& rival, size_t first,
                 float hold) const;
    /// The first touch within `reach` of the car following the plan from `car` (left where the
    /// plan ends or touches), the other car moving on as it goes.
    Touch firstTouch(const Manoeuvre& plan, Frame& car, Frame& other,
                     const std::vector<BallState>& path, size_t first, float horizon, float reach,
                     bool& crashed) const;
    /// Whether p may be within `reach` of the car standing at `at` (false: surely not), a
    /// cheap test before nearestOnCar.
    bool withinReach(eng::Vec2 at, eng::Vec2 p, float reach) const;
    /// The point of the car standing at `at` nearest to p.
    eng::Vec2 nearestOnCar(eng::Vec2 at, eng::Vec2 p) const;
    /// How good it is for this side that the ball leaves a touch so.
    float judge(BallState after, const Frame& rival) const;
    void updateRole(const Frame& car, const Frame& rival, const BallState& ball, double now);

    int sign_; // +1 Blue, -1 Red
    CpuLevel level_;
    const PilotLevel* tune_;
    BallPredictor predictor_;
    std::vector<std::pair<double, BallState>> seen_;
    std::vector<BallState> path_;
    std::vector<eng::Vec2> hull_;
    struct Bounds {
        float left, right, bottom, top;
    };
    Bounds bounds_{};
    bool wasFrozen_ = false;
    double hangBackUntil_ = 0; // after a kick-off, a car that defends holds back until then
    bool attacking_ = true;
    double movingSince_ = 0; // the ball last moved then
    bool saving_ = false;    // the ball is going in unless something is done
    std::vector<Manoeuvre> plans_;
    Manoeuvre plan_;           // the one chosen last
    double plannedAt_ = 0;     // when it was chosen
    double plannedSeenAt_ = 0; // the ball it was planned on was seen then
    double replanAt_ = 0;      // the next plan is made then
    bool following_ = false;   // the car is on the wheels and playing the last plan
    float untouched_ = 0;      // what the ball's path is worth if no car touches it
    double playFrom_ = 0;      // after a kick-off: the drawn moment the pilot starts
    KickOffPlay kickOff_;
    GoalKeeper keeper_;
    double aimUntil_ = -1; // the current misjudgement holds until then
    eng::Vec2 aimOffset_;
};

} // namespace game
