#pragma once
// CarWatchdog: a safety net for the cars. A car that has stayed on one spot for a while,
// turned over or pressed against an end wall, with the ball out of its reach, is out of the
// game for good: the watchdog puts it back on its wheels on the pitch in front of the wall and
// a debug line says why. A car turned over beside a ball that lies against it gets longer, as
// the other car may still come to knock the ball loose; a person who never drives would not. The
// computer driver recovers by itself first; this catches what it cannot (and a person's car just
// the same).

#include "platform/core/script.h"

#include <array>

namespace game {

class MainScript;
enum class Side;

class CarWatchdog : public eng::Script {
  public:
    struct Limits {
        // Staying this close to one spot counts as not moving: a car rocking against an end
        // wall shuffles about a unit either way.
        float stillRadius = 2;
        double stuckSeconds = 3; // for this long
        float turnedOverDegrees = 100;
        float endWallX = 28;          // |x| past this: pressed against an end wall or in a goal
        float ballReach = 4.5f;       // the ball this close: the car is still in play
        double besideBallSeconds = 8; // turned over beside the ball this long: out of it too
        float backOnPitchX = 24;      // how far out a recovered car is put down, at most
        float dropY = -3;             // the height it is put down at, as at a kick-off
        float clearance = 4;          // from the other car, along x
    };
    Limits limits;
    int recoveries = 0; // cars put back since the scene started

  protected:
    void awake() override;
    void update() override;

  private:
    struct Watch {
        eng::Vec2 spot;
        double seconds = 0;
    };
    bool watching() const;
    /// Why the car is out of the game, or null while it is not; `after` is how long it must
    /// stay so.
    const char* outOfGame(const eng::GameObject& car, double& after) const;
    void recover(eng::GameObject& car, Side side, const char* why, double seconds);
    eng::Vec2 placeFor(const eng::GameObject& car, Side side) const;

    eng::Ref<MainScript> m;
    std::array<Watch, 2> watch_;
};

} // namespace game
