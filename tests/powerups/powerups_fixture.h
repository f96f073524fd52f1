#pragma once
// A two-player match in play on a chosen arena, past its kick-off, with helpers to lay a
// pick-up where the spawner would and to read what the power-ups change.

#include "match/ball_watchdog.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"
#include "tests/match/play_fixture.h"
#include "vehicles/car_controller_2d.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace poweruptest {

inline constexpr float kGoalNormal = 17.30282f, kGoalBig = 22.67589f, kGoalSmall = 14.3205f;

struct PowerUpScene : matchtest::PlayScene {
    explicit PowerUpScene(int arena = 0)
        : PlayScene("2p", [arena](eng::Prefs& p) { p.setInt(game::keys::mapStatus, arena); }) {
        // The tests lay their own pick-ups; the spawner is started where a test wants it.
        u().stoppowerUpSpawn();
        // Nobody drives: the ball lies out of the cars' reach, which would restart play.
        find(game::obj::kBallWatchdog)->getComponent<game::BallWatchdog>()->setEnabled(false);
    }

    game::powerUps_& u() { return *m().u; }

    /// A copy of the template of that kind (or, for a name without one, of the given
    /// template renamed), laid at the place as the spawner lays it.
    eng::GameObject& lay(std::string_view kind, eng::Vec3 at = {0, 8, 0},
                         std::string_view like = {}) {
        eng::Ref<eng::GameObject>* slot = u().templateSlot(like.empty() ? kind : like);
        EXPECT_TRUE(slot && *slot) << kind;
        eng::GameObject& copy = e.scene().instantiate(**slot, at, 90);
        copy.setName(std::string(kind));
        copy.setActive(true);
        u().currentPowerUpList.push_back(&copy);
        return copy;
    }
    /// Lays the pick-up and flies the ball into it with that side last to touch it.
    void take(std::string_view kind, std::string_view lastHit, std::string_view like = {}) {
        eng::GameObject& p = lay(kind, {0, 8, 0}, like);
        u().lastHit = std::string(lastHit);
        putBallAt(p.position());
        step();
    }
    /// How many pick-ups of that name are on the pitch.
    int onPitch(std::string_view name) {
        int n = 0;
        for (size_t i = 0; i < e.scene().rootCount(); ++i) {
            const eng::GameObject* o = e.scene().root(i);
            n += o->name() == name && o->activeInHierarchy() && !o->destroyPending();
        }
        return n;
    }

    /// Team index 0 is Red, 1 Blue.
    eng::GameObject& car(int team) { return team == 0 ? *m().Car_2 : *m().Car_1; }
    game::CarController2D& controller(int team) {
        return *car(team).getComponent<game::CarController2D>();
    }
    eng::GameObject& goal(int team) { return team == 0 ? *m().Kale_1 : *m().Kale_2; }
    float goalScale(int team) { return goal(team).localScale().x; }
    bool frozen(int team) {
        return controller(team).body()->isKinematic() &&
               car(team).findChild("carFrozen")->activeSelf();
    }
    /// Whether the indicators under the car's holder show.
    bool indicating(int team, std::string_view holder) {
        const eng::GameObject* h = car(team).findChild(holder);
        bool any = false;
        for (size_t i = 0; h && i < h->childCount(); ++i) any = any || h->child(i)->activeSelf();
        return any;
    }
    float ballScale() { return ball().localScale().x; }
};

} // namespace poweruptest
