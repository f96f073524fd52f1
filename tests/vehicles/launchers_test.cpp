// The tyre launchers: which way they throw the ball and the cars, the jump refill, the 0.2 s in
// which they are dead, and where each arena has them.

#include "field/field_parts.h"
#include "match/main_script.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "platform/store/prefs.h"
#include "scene/contract.h"
#include "tests/field/sound_fixture.h"
#include "tests/match/match_fixture.h"
#include "vehicles/car_controller_2d.h"
#include "vehicles/shooter_shoot.h"
#include "vehicles/vehicle_parts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace {

using game::CarController2D;
using game::shooterShoot;

// Frame counts below turn into time through this: 5 frames are 0.1 s, 11 are 0.22 s, just past the
// launcher's 0.2 s pause.
constexpr double kStep = 0.02; // one physics step per frame
constexpr const char* kBoing = "launcherBoing";

/// Everything that touches the object it is put on, by layer.
struct TouchProbe : eng::Script {
    std::vector<int> layers;
    void onCollisionEnter(const eng::Collision2D& c) override {
        layers.push_back(c.gameObject->layer());
    }
};

// The match controller is disabled and serves only as the place where activeTop and the two car
// slots live; LauncherWorld fills those in by hand.
void buildLauncherWorld(eng::Scene& s) {
    game::buildSoundObjects(s);
    s.create("MainObj").addComponent<game::MainScript>().setEnabled(false);
    game::buildCarTemplates(s);
    game::buildBall(s);
    game::buildLaunchers(s);
}

enum class Thing { Ball, BlueCar, RedCar };

const char* thingName(Thing t) {
    return t == Thing::Ball ? "Ball" : (t == Thing::BlueCar ? "BlueCar" : "RedCar");
}

// One launcher set apart from the pitch, with a probe on it that tells a touch from a shot: the
// probe records contacts even while the launcher ignores them. The ball comes with the world, a
// car is made when a test first asks for it.
struct LauncherWorld : soundtest::SoundScene {
    game::MainScript* m = nullptr;
    eng::GameObject* launcherObj = nullptr;
    shooterShoot* launcher = nullptr;
    TouchProbe* probe = nullptr;
    float radius = 0;
    eng::Vec2 at;

    /// The arena 2 launcher of that side, moved out into the open air.
    explicit LauncherWorld(bool left) : SoundScene(buildLauncherWorld) {
        m = e.scene().find("MainObj")->getComponent<game::MainScript>();
        m->activeTop = e.scene().find("Top");
        launcherObj =
            e.scene()
                .findRoot("ShootersMainObj")
                ->findChild(left ? "shootersArena2/shooterLeft" : "shootersArena2/shooterRight");
        launcher = launcherObj->getComponent<shooterShoot>();
        probe = &launcherObj->addComponent<TouchProbe>();
        radius = launcherObj->getComponent<eng::CircleCollider2D>()->radius();
        // On its own side of x = 0, so that toward the middle means +x for the left launcher and
        // -x for the right one.
        at = {left ? -10.0f : 10.0f, 2};
        launcherObj->setPosition({at, 0});
        e.advanceFrames(1, kStep);
    }

    eng::GameObject& ball() { return *m->activeTop; }
    // Makes the car on first use, at y = -40 and so well away from the launcher, and hands back
    // the same one afterwards. The first call runs a frame, so a test that counts frames has to
    // make its car before it starts counting.
    eng::GameObject& car(Thing t) {
        eng::Ref<eng::GameObject>& slot = t == Thing::BlueCar ? m->Car_1 : m->Car_2;
        if (!slot) {
            auto* tmpl = e.scene().findRoot(t == Thing::BlueCar ? "BlueCar0" : "RedCar0");
            auto& c = e.scene().instantiate(*tmpl, {0, -40, 0}, 0);
            c.setName(t == Thing::BlueCar ? "RaceCar_1" : "RaceCar_2");
            slot = &c;
            e.advanceFrames(1, kStep);
            spendJumps(t);
        }
        return *slot;
    }
    CarController2D& controller(Thing t) { return *car(t).getComponent<CarController2D>(); }
    // Leaves both jumps used up, so that finding canJump or canJump2 true later means something
    // gave them back.
    void spendJumps(Thing t) {
        CarController2D& c = controller(t);
        c.canJump = c.canJump2 = c.canResetJump = false;
    }
    eng::GameObject& object(Thing t) { return t == Thing::Ball ? ball() : car(t); }
    eng::Rigidbody2D& body(Thing t) {
        return t == Thing::Ball ? *ball().getComponent<eng::Rigidbody2D>() : *controller(t).body();
    }

    /// Puts the thing just above the launcher's top, falling gently onto it.
    void dropOnTop(Thing t) {
        // Measured from the launcher's top edge to the thing's centre. The ball's radius is 1.25,
        // so its lower edge starts 0.3 above the launcher; falling at 1 unit per second or faster
        // it lands within 0.3 s, well inside the second that waitForShot allows.
        const float above = t == Thing::Ball ? 1.25f + 0.3f : 1.9f;
        object(t).setPosition({at.x, at.y + radius + above, 0});
        object(t).setRotation(0);
        body(t).setVelocity({0, -1});
    }
    /// Puts the thing just under the launcher, already touching it.
    void pressFromBelow(Thing t) {
        // A ball centred 1.25 - 0.1 = 1.15 under the lower edge overlaps the launcher by 0.1, so
        // the contact does not depend on the ball rising first.
        const float below = t == Thing::Ball ? 1.25f - 0.1f : 0.3f;
        object(t).setPosition({at.x, at.y - radius - below, 0});
        object(t).setRotation(0);
        body(t).setVelocity({0, 0});
    }
    /// Runs until the launcher fires (at most a second); true if it did.
    bool waitForShot() {
        // 50 steps of 0.02 s make the second. canShoot going false is the sign of a shot, so the
        // answer means something only if the launcher was ready before the call; in its dead time
        // this returns true at once without running a frame.
        for (int i = 0; i < 50 && launcher->canShoot; ++i) e.advanceFrames(1, kStep);
        return !launcher->canShoot;
    }
    int boings() const { return static_cast<int>(oneShots(kBoing).size()); }
    eng::Color tyreTint() const {
        const std::string_view tyre = launcherObj->name() == game::obj::kShooterLeft
                                          ? game::obj::kShooterLeftTyre
                                          : game::obj::kShooterRightTyre;
        return launcherObj->findChild(tyre)->getComponent<eng::SpriteRenderer>()->color;
    }
};

struct ThrowCase {
    bool left;
    Thing thing;
};

class LauncherThrow : public testing::TestWithParam<ThrowCase> {};

TEST_P(LauncherThrow, ThrowsTowardTheMiddleAndRefillsACarsJumps) {
    const ThrowCase& c = GetParam();
    LauncherWorld w(c.left);
    if (c.thing != Thing::Ball) w.car(c.thing);
    w.dropOnTop(c.thing);
    ASSERT_TRUE(w.waitForShot());
    w.e.advanceFrames(2, kStep); // the force acts in the next step
    const float towardMiddle = c.left ? 1.0f : -1.0f;
    // The sign folds both sides into one check: a right launcher's -9 counts as 9. The thing fell
    // with no sideways speed, so a plain bounce off the top would stay far below 8.
    EXPECT_GT(towardMiddle * w.body(c.thing).velocity().x, 8) << "dropped straight down";
    EXPECT_GT(w.body(c.thing).velocity().y, 0);
    EXPECT_EQ(w.boings(), 1);
    if (c.thing != Thing::Ball) {
        // Both were spent when the car was made, and it has not stood on any ground since, so the
        // shot refilled them.
        EXPECT_TRUE(w.controller(c.thing).canJump);
        EXPECT_TRUE(w.controller(c.thing).canJump2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Launcher, LauncherThrow,
    testing::Values(ThrowCase{true, Thing::Ball}, ThrowCase{false, Thing::Ball},
                    ThrowCase{true, Thing::BlueCar}, ThrowCase{false, Thing::BlueCar},
                    ThrowCase{true, Thing::RedCar}, ThrowCase{false, Thing::RedCar}),
    [](const auto& info) {
        return std::string(info.param.left ? "Left" : "Right") + thingName(info.param.thing);
    });

struct DeadTimeCase {
    Thing first, second;
};

class LauncherDeadTime : public testing::TestWithParam<DeadTimeCase> {};

TEST_P(LauncherDeadTime, ASecondTouchWithinTwoTenthsIsIgnored) {
    const DeadTimeCase& c = GetParam();
    LauncherWorld w(true);
    // Made before the shot even when it is the second thing: making it later would run a frame and
    // eat into the dead time being measured.
    w.car(Thing::BlueCar);
    w.dropOnTop(c.first);
    ASSERT_TRUE(w.waitForShot());
    // The first thing's contact is already in the list; once emptied, the list can show that
    // another touch came after the shot.
    w.probe->layers.clear();
    w.pressFromBelow(c.second);
    w.e.advanceFrames(5, kStep); // 0.1 s: still dead
    ASSERT_FALSE(w.probe->layers.empty()) << "the second one did touch";
    EXPECT_FALSE(w.launcher->canShoot);
    EXPECT_EQ(w.boings(), 1);
    EXPECT_LT(std::fabs(w.body(c.second).velocity().x), 2) << "not thrown";
    if (c.second == Thing::BlueCar) {
        EXPECT_FALSE(w.controller(c.second).canJump) << "jumps not refilled";
    }
    // 5 + 6 = 11 steps, 0.22 s in all, counted from the shot.
    w.e.advanceFrames(6, kStep); // past 0.2 s
    EXPECT_TRUE(w.launcher->canShoot);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherDeadTime,
                         testing::Values(DeadTimeCase{Thing::Ball, Thing::BlueCar},
                                         DeadTimeCase{Thing::BlueCar, Thing::Ball}),
                         [](const auto& info) {
                             return std::string(thingName(info.param.first)) + "Then" +
                                    thingName(info.param.second);
                         });

TEST(Launcher, ATouchFromBelowThrowsWhenReady) {
    LauncherWorld w(true);
    w.pressFromBelow(Thing::Ball);
    ASSERT_TRUE(w.waitForShot());
    w.e.advanceFrames(2, kStep);
    EXPECT_GT(w.body(Thing::Ball).velocity().x, 8);
}

TEST(Launcher, FlashesSwellsAndIsReadyAgainAfterTwoTenths) {
    LauncherWorld w(true);
    const eng::Vec3 rest = w.launcherObj->localScale();
    EXPECT_EQ(w.tyreTint(), eng::Color::white());
    w.dropOnTop(Thing::Ball);
    ASSERT_TRUE(w.waitForShot());
    // Read with no frame in between, so the tyre must be dark by the end of the very frame that
    // fired.
    EXPECT_EQ(w.tyreTint(), (eng::Color{0.25f, 0.25f, 0.25f, 1}));
    // 3 steps are 0.06 s, inside the pause; with the 8 below they come to 0.22 s, when colour,
    // size and readiness must all be back.
    w.e.advanceFrames(3, kStep);
    EXPECT_GT(w.launcherObj->localScale().x, rest.x * 1.1f) << "swollen";
    w.e.advanceFrames(8, kStep);
    EXPECT_TRUE(w.launcher->canShoot);
    EXPECT_EQ(w.tyreTint(), eng::Color::white());
    EXPECT_FLOAT_EQ(w.launcherObj->localScale().x, rest.x);
}

TEST(Launcher, OtherThingsAreNotThrown) {
    LauncherWorld w(true);
    auto& crate = w.e.scene().create("Crate");
    crate.addComponent<eng::Rigidbody2D>();
    crate.addComponent<eng::CircleCollider2D>().setRadius(0.5f);
    // The crate's radius is 0.5, so 0.6 leaves a gap of 0.1 to fall through, and the 30 steps give
    // it 0.6 s to do so.
    crate.setPosition({w.at.x, w.at.y + w.radius + 0.6f, 0});
    w.e.advanceFrames(30, kStep);
    // Without a recorded touch the two checks after it would also pass for a crate that simply
    // missed.
    ASSERT_FALSE(w.probe->layers.empty());
    EXPECT_TRUE(w.launcher->canShoot);
    EXPECT_EQ(w.boings(), 0);
}

TEST(Launcher, ResetMakesItReadyAtItsRestPlaceAndSize) {
    LauncherWorld w(true);
    const eng::Vec3 rest = w.launcherObj->localScale();
    w.dropOnTop(Thing::Ball);
    ASSERT_TRUE(w.waitForShot());
    // Only 0.04 s into the pause: with the one step after the reset that makes 0.06 s, so the
    // launcher cannot be ready through the 0.2 s running out, only through resetShooter.
    w.e.advanceFrames(2, kStep);
    w.launcher->resetShooter();
    w.e.advanceFrames(1, kStep);
    EXPECT_TRUE(w.launcher->canShoot);
    EXPECT_EQ(w.tyreTint(), eng::Color::white());
    EXPECT_EQ(w.launcherObj->localScale(), rest);
    EXPECT_EQ(w.launcherObj->position(), w.launcher->startPos);
}

// Arenas with launchers; the others keep theirs parked.
struct ArenaCase {
    // Counted from 0, as the preference stores it and as the launcher lists are indexed; the test
    // names and messages add 1.
    int arena;
    bool hasLaunchers;
};

class LauncherArena : public testing::TestWithParam<ArenaCase> {};

TEST_P(LauncherArena, OnlyTheChosenArenasLaunchersStandOnThePitch) {
    const ArenaCase& c = GetParam();
    matchtest::MatchScene s([&](eng::Prefs& p) { p.setInt(game::keys::mapStatus, c.arena); });
    s.startUp();
    game::MainScript& m = s.m();
    // Stops the test here if the count is off, since the loop below indexes both lists up to 5.
    ASSERT_EQ(m.shooterLefts.size(), 6u);
    ASSERT_EQ(m.shooterRights.size(), 6u);
    m.matchSettingsBGinit();
    constexpr eng::Vec3 kParked{10000, 10000, 10000};
    for (size_t i = 0; i < 6; ++i) {
        for (const auto* side : {&m.shooterLefts, &m.shooterRights}) {
            const eng::GameObject& launcher = *(*side)[i];
            // For arenas 0 and 5 this stays false throughout, so all twelve launchers must be
            // parked.
            const bool shown = static_cast<int>(i) == c.arena && c.hasLaunchers;
            const eng::Vec3 p = launcher.position();
            if (!shown) {
                EXPECT_EQ(p, kParked) << launcher.name() << " of arena " << i + 1;
                continue;
            }
            // Judged by distance from the centre, so one pair of bounds fits both sides: x between
            // 27.8 and 31.5 on the right, between -31.5 and -27.8 on the left.
            EXPECT_LT(std::fabs(p.x), 31.5f) << "inside the walls";
            EXPECT_GT(std::fabs(p.x), 27.8f) << "beside the goals";
            EXPECT_GT(p.y, 5.5f) << "above the out areas";
            EXPECT_LT(p.y + launcher.getComponent<eng::CircleCollider2D>()->radius(), 15.0f);
            EXPECT_EQ(p.x < 0, launcher.name() == "shooterLeft");
        }
    }
    EXPECT_FLOAT_EQ(m.shooterLefts[static_cast<size_t>(c.arena)]->position().y,
                    m.shooterRights[static_cast<size_t>(c.arena)]->position().y);
}

INSTANTIATE_TEST_SUITE_P(Launcher, LauncherArena,
                         testing::Values(ArenaCase{0, false}, ArenaCase{1, true},
                                         ArenaCase{2, true}, ArenaCase{3, true}, ArenaCase{4, true},
                                         ArenaCase{5, false}),
                         [](const auto& info) {
                             return "Arena" + std::to_string(info.param.arena + 1);
                         });

TEST(Launcher, EachHasItsGlowAndTyreSprites) {
    eng::Engine e;
    e.loadScene(game::buildLaunchers);
    eng::GameObject* all = e.scene().findRoot("ShootersMainObj");
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->childCount(), 6u);
    for (size_t i = 0; i < all->childCount(); ++i)
        for (bool left : {true, false}) {
            eng::GameObject* o = all->child(i)->findChild(left ? "shooterLeft" : "shooterRight");
            ASSERT_NE(o, nullptr);
            const std::string_view tyre =
                left ? game::obj::kShooterLeftTyre : game::obj::kShooterRightTyre;
            ASSERT_NE(o->findChild(tyre), nullptr);
            EXPECT_EQ(o->findChild(tyre)->getComponent<eng::SpriteRenderer>()->sprite, tyre);
            ASSERT_NE(o->findChild(game::obj::kShooterGlow), nullptr);
            EXPECT_NE(o->getComponent<shooterShoot>(), nullptr);
            auto* body = o->getComponent<eng::Rigidbody2D>();
            ASSERT_NE(body, nullptr);
            // A static or kinematic body is not moved by gravity or by what lands on it, which a
            // launcher hanging in the air needs.
            EXPECT_NE(body->bodyType(), eng::BodyType::Dynamic);
        }
}

} // namespace
