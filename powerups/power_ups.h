#pragma once
// powerUps_: the power-up manager on the ball. During a match it spawns pick-ups over the pitch
// in each arena's rhythm (routine "powerUpGenerator"), keeps the list of those spawned, and
// runs the effects that a taken pick-up starts: the ball, a goal or a car changes for a while
// and then restores itself. It remembers which side touched the ball last (lastHit: "red",
// "blue" or ""), which decides whose car or goal a pick-up concerns.
//
// Effects are held per side: a pick-up for one side never cuts short or undoes the other
// side's effect, and a second pick-up of the same family for the same side replaces the first
// one. The match flow's kick-off reset (fullReset) puts ball, goals and both cars back.
//
// Team index of the effects: 0 = Red (Car_2), 1 = Blue (Car_1); the goal of index 0 is Kale_1,
// of index 1 Kale_2. The spawner is in power_ups.cpp, the effects in power_ups_effects.cpp.

#include "platform/core/script.h"

#include <array>
#include <string>
#include <vector>

namespace game {

class MainScript;

class powerUps_ : public eng::Script {
  public:
    eng::Ref<MainScript> m;

    // ---- Pick-up templates (scene data); a copy carries its template's name ----------------
    eng::Ref<eng::GameObject> YELLOWpowerupballBiggerObj, YELLOWpowerupballSmallerObj;
    eng::Ref<eng::GameObject> GREENpowerupPlayerJumpIncrease, REDpowerupPlayerJumpDecrease;
    eng::Ref<eng::GameObject> REDpowerupPlayerOwnFreeze, GREENpowerupPlayerOppFreeze;
    eng::Ref<eng::GameObject> GREENpowerupBasketOwnDecrease, REDpowerupBasketOppDecrease;
    eng::Ref<eng::GameObject> GREENpowerupBasketOppIncrease, REDpowerupBasketOwnIncrease;
    eng::Ref<eng::GameObject> GREENpowerupPlayerBigger, REDpowerupPlayerSmaller;

    // ---- Spawner ---------------------------------------------------------------------------
    std::vector<eng::Ref<eng::GameObject>> currentPowerUpList;
    eng::Vec3 SpawnLocation;
    /// The latest sub-kind draw of each colour and the one before it (-1: none since the stop).
    int randYellow = 0, randRed = 0, randGreen = 0;
    int randYellowLast = -1, randRedLast = -1, randGreenLast = -1;
    std::string lastHit;
    /// Pick-ups spawned and taken since the scene was built (the exhibition reports them).
    int spawnedCount = 0, takenCount = 0;

    // ---- Effect sizes ----------------------------------------------------------------------
    /// One entry per car model, from the car templates' own scales when the manager starts.
    std::vector<eng::Vec3> PlayernormalScales, PlayerbigScales, PlayersmallScales;
    eng::Vec3 BallbigScale, BallnormalScale, BallsmallScale; // from the ball's own scale
    float bigAndSmallAnimTimer = 0.3f; // s: ball and car size tweens; goals take half
    float resetTimer = 0.01f;          // s: car size cancel tweens; goal cancels take half

    // ---- Operations of the match flow ------------------------------------------------------
    /// Starts the spawner; a spawner already running keeps running.
    void startpowerUpSpawn();
    /// Stops the spawner, removes every pick-up and forgets the sub-kind draws.
    void stoppowerUpSpawn();
    /// True while the spawner runs.
    bool spawning() const;
    /// Removes every pick-up; the spawner keeps its timing.
    void deleteCurrentPowerUps();
    /// Puts ball, goals and both cars back to normal and ends every effect.
    void fullReset();

    // ---- Starters, called by the pickup ----------------------------------------------------
    void ballBig();
    void ballSmall();
    void PlayerBig(int team);
    void PlayerSmall(int team);
    void PlayerJumpIncrease(int team);
    void PlayerJumpDecrease(int team);
    void PlayerFreeze(int team);
    void PlayerBasketIncrease(int team);
    void PlayerBasketDecrease(int team);

    // ---- Cancels ---------------------------------------------------------------------------
    void cancelBallMeasures();
    void cancelBasketMeasures();
    void cancelPlayer_1JumpEffect() { cancelJump(1); }
    void cancelPlayer_2JumpEffect() { cancelJump(0); }
    void cancelPlayerMeasures();
    void cancelPlayerFreeze();

    /// Has spare copies of the spawned kinds made now (while the scene is built), so that a
    /// spawn in play allocates nothing.
    void keepSparePickups();

    /// The template field of that pick-up name, or null for a name without a template.
    eng::Ref<eng::GameObject>* templateSlot(std::string_view name);

  protected:
    void start() override;
    void update() override;

  private:
    enum class Size { Normal, Big, Small };
    /// A goal frame's local position in its arena and its uniform scale.
    struct GoalPlace {
        eng::Vec3 position;
        float scale = 1;
    };
    enum class Jump { Increase, Decrease };

    eng::Routine powerUpGenerator();
    void spawnOne(int arena);
    void drawSubKinds();
    eng::GameObject* chooseTemplate(int colour) const;
    void destroyListed();

    eng::Routine ballSize(Size size);
    eng::Routine playerSize(int team, Size size);
    eng::Routine playerJump(int team, Jump jump);
    eng::Routine playerFreeze(int team);
    eng::Routine basketSize(int team, Size size);

    void startBall(Size size);
    void startPlayerSize(int team, Size size);
    void startPlayerJump(int team, Jump jump);
    void startBasket(int team, Size size);
    void cancelJump(int team);
    void setJump(int team, float force, float soundLevel, float acceleration);
    void showIndicators(int team, std::string_view holder, bool on);
    void freeze(int team, bool frozen);
    void tweenCar(int team, Size size, float seconds);
    void tweenGoal(int team, Size size, float seconds);
    void moveGoalParts(int team, const eng::GameObject& frame, const GoalPlace& normal,
                       const GoalPlace& target, float seconds);
    /// The car scale of a side's equipped model at that size (mirrored for Red).
    eng::Vec3 carScale(int team, Size size) const;
    eng::GameObject* car(int team) const;
    eng::GameObject* goal(int team) const;
    int arena() const;

    std::vector<std::array<GoalPlace, 2>> normalGoalPlaces_; // per arena: Kale_1, Kale_2
    eng::Ref<eng::GameObject> lastHitLog_;
};

} // namespace game
