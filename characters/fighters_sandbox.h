#pragma once
// FightersSandbox on "SandboxObj": the referee of the fighters' sandbox. It keeps the score
// and puts the ball back after a goal, gives the one-button kick handlers their meaning here
// (a side's kickers wind up and kick), opens the kick drivers' start gates, puts a fighter
// stuck on its back or side onto its feet again, drops a dead ball again, and quits on the back
// key. It also holds, under the match controller's names, what the kick drivers follow: a computer
// plays both sides and the ball in play.

#include "platform/core/script.h"

#include <array>
#include <string_view>

namespace eng {
class Label;
}

namespace game {

enum class Side;

class FightersSandbox : public eng::Script {
  public:
    static constexpr std::string_view kObjectName = "SandboxObj";
    static constexpr std::string_view kBlueKickButton = "sandboxBlueKickButton";
    static constexpr std::string_view kRedKickButton = "sandboxRedKickButton";
    static constexpr std::string_view kPunchButton = "sandboxPunchButton";
    /// The punch button's handlers: every puncher punches and pulls back.
    static constexpr std::string_view kPunchHold = "sandboxPunchHold";
    static constexpr std::string_view kPunchRelease = "sandboxPunchRelease";
    /// A fighter lying on its back or side this long is stood up again at its place.
    static constexpr double kStuckSeconds = 3;
    /// A ball lying still this long is dropped again from the middle.
    static constexpr double kDeadBallSeconds = 4;

    bool cpuMode = true, _cpuvscpumode = true, sira_Red = false;
    eng::Ref<eng::GameObject> activeTop;
    eng::Ref<eng::Label> scoreLabel;
    /// Where the goal mouths are: behind the line |x| > goalLineX and under the bar.
    float goalLineX = 0, barBottomY = 0;
    eng::Vec2 ballSpawn;

    int blueGoals = 0, redGoals = 0;

  protected:
    void awake() override;
    void start() override;
    void update() override;

  private:
    struct Fighter {
        eng::Ref<eng::GameObject> root;
        eng::Vec2 spawn;
        double lyingSince = -1;
    };
    void kick(Side side, bool hold);
    void punch(bool hold);
    void watchBall();
    void dropBall(eng::Vec2 push);
    void scored(bool blue);
    void showScore();
    void referee(Fighter& f);
    static void standUp(Fighter& f);

    std::array<Fighter, 4> fighters_;
    double ballStillSince_ = -1;
};

} // namespace game
