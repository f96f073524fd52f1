// The arena, weather and sky settings on the whole match scene: which arena, launchers and goal
// bodies are in use, which weather effect shows, and how each sky looks.
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/render.h"
#include "tests/match/match_fixture.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

using game::MainScript;

// World position to which the launchers of arenas not in use are moved, far outside the field.
constexpr eng::Vec3 kParked{10000, 10000, 10000};
// Local scale shared by the goal bodies of every arena.
constexpr float kGoalScale = 17.30282f;
// World height of the ground surface on which the goal frames stand.
constexpr float kGroundTop = -4.8f;

// Starts the whole match scene up on construction, so each test begins with the settings already
// applied once.
struct ArenaScene : matchtest::MatchScene {
    ArenaScene() { startUp(); }

    void applyArena(int status) {
        // The preference must be written first, since matchSettingsBGinit takes the arena from it
        // and has no argument.
        e.prefs().setInt(game::keys::mapStatus, status);
        m().matchSettingsBGinit();
    }
    void applyWeather(int status) {
        // Same order as for the arena. The call applies more than the weather: the power-up status
        // is read by it too.
        e.prefs().setInt(game::keys::weatherStatus, status);
        m().matchSettingsInitialize();
    }
};

void expectNear(eng::Vec3 actual, eng::Vec3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

/// What the match settings show at the moment, to compare before and after.
struct ArenaState {
    std::vector<bool> active;
    std::vector<eng::Vec3> lefts, rights;
    // Compared by identity: equal means the script still points at the very same goal objects, not
    // at similar ones.
    eng::GameObject *kale1, *kale2;
    std::string name;

    // Copies values out of the scene, so a snapshot does not change when settings are applied
    // later.
    explicit ArenaState(const MainScript& m)
        : kale1(m.Kale_1.get()), kale2(m.Kale_2.get()), name(m.MapStatus_) {
        for (const auto& arena : m.mapList) active.push_back(arena->activeSelf());
        for (const auto& l : m.shooterLefts) lefts.push_back(l->position());
        for (const auto& r : m.shooterRights) rights.push_back(r->position());
    }
    bool operator==(const ArenaState&) const = default;
};

// ---- Arenas ------------------------------------------------------------------------------

TEST(ArenaSettings, SceneGivesEveryArenaGoalsOnTheGroundAndLaunchersAndCovers) {
    ArenaScene s;
    const MainScript& m = s.m();
    // These sizes are asserted because the tests index the lists side by side with one arena
    // number; the cover lists are only counted.
    ASSERT_EQ(m.mapList.size(), 6u);
    ASSERT_EQ(m.shooterLefts.size(), 6u);
    ASSERT_EQ(m.shooterRights.size(), 6u);
    ASSERT_EQ(m.shooterLeftsPos.size(), 6u);
    ASSERT_EQ(m.shooterRightsPos.size(), 6u);
    EXPECT_EQ(m.edgeCoversLeft.size(), 6u);
    EXPECT_EQ(m.edgeCoversRight.size(), 6u);
    EXPECT_EQ(m.edgeCoversLeftPosition.size(), 6u);

    // Local goal positions of the goal table (arenas without goal effects have none).
    const std::array<std::optional<std::array<eng::Vec3, 2>>, 6> table = {{
        {{{{-28.9f, -1.55f, 10}, {28.9f, -1.55f, 10}}}},
        {{{{-29.4f, 4.98f, 10}, {29.4f, 4.98f, 10}}}},
        {{{{-29.2f, -0.3f, 10}, {29.2f, -0.3f, 10}}}},
        std::nullopt,
        std::nullopt,
        {{{{-28.2f, -0.43f, 10}, {28.07f, -0.43f, 10}}}},
    }};
    for (size_t i = 0; i < m.mapList.size(); ++i) {
        const std::string arena = "arena " + std::to_string(i);
        for (int k = 0; k < 2; ++k) {
            eng::GameObject* goal = m.mapList[i]->findChild(k == 0 ? "Kale_1" : "Kale_2");
            ASSERT_NE(goal, nullptr) << arena;
            EXPECT_NE(goal->getComponent<eng::Rigidbody2D>(), nullptr) << arena;
            expectNear(goal->localScale(), {kGoalScale, kGoalScale, kGoalScale}, arena);
            // The arenas at index 3 and 4 have no table entry, so only this check is skipped for
            // them; scale, body, bar height and ground contact are still tested.
            if (table[i]) expectNear(goal->localPosition(), (*table[i])[k], arena);
            // Every arena is placed so that its goals stand on the ground with the bar at the
            // same height.
            eng::GameObject* bar = goal->findChild("kaleDirekUst");
            ASSERT_NE(bar, nullptr) << arena;
            EXPECT_TRUE(bar->compareTag("kaleDirekUst"));
            EXPECT_NEAR(bar->position().y, 1.6f, 0.05f) << arena;
            eng::GameObject* net = goal->findChild("goalFrameArt");
            ASSERT_NE(net, nullptr) << arena;
            auto* look = net->getComponent<eng::SpriteRenderer>();
            // Half the drawn height below the centre. lossyScale includes the scale of the
            // parents, so the result is in world units: a sprite 2 high at scale 3 and centred on
            // y 1 ends at -2.
            float bottom = net->position().y - look->size.y * net->lossyScale().y / 2;
            EXPECT_NEAR(bottom, kGroundTop, 0.01f) << arena;
        }
    }
}

TEST(ArenaSettings, CyclingShowsOnlyTheChosenArenaWithItsLaunchersAndGoals) {
    ArenaScene s;
    const MainScript& m = s.m();
    ASSERT_EQ(m.mapList.size(), 6u);
    ASSERT_EQ(m.shooterLefts.size(), 6u);
    // Forward through all six and on to the first again, as the settings screen wraps.
    for (int status : {0, 1, 2, 3, 4, 5, 0, 5}) {
        SCOPED_TRACE("arena " + std::to_string(status));
        s.applyArena(status);
        const auto i = static_cast<size_t>(status);
        // The stored status counts from 0 and the label from 1, so status 5 reads ARENA 6.
        EXPECT_EQ(m.MapStatus_, "ARENA " + std::to_string(status + 1));
        for (size_t j = 0; j < m.mapList.size(); ++j) {
            EXPECT_EQ(m.mapList[j]->activeSelf(), j == i) << j;
            if (j == i) continue;
            // Parking is checked in world space, while the launchers in use are compared below in
            // local space, because their stored positions are relative to the parent.
            expectNear(m.shooterLefts[j]->position(), kParked, "left " + std::to_string(j));
            expectNear(m.shooterRights[j]->position(), kParked, "right " + std::to_string(j));
        }
        expectNear(m.shooterLefts[i]->localPosition(), m.shooterLeftsPos[i], "left");
        expectNear(m.shooterRights[i]->localPosition(), m.shooterRightsPos[i], "right");
        // Stops here if either goal is unset, since both are dereferenced below.
        ASSERT_TRUE(m.Kale_1 && m.Kale_2);
        // Each arena has its own pair of goals under the same names, so the script's references
        // must move along with the arena; a stale one would point into a hidden arena.
        EXPECT_EQ(m.Kale_1.get(), m.mapList[i]->findChild("Kale_1"));
        EXPECT_EQ(m.Kale_2.get(), m.mapList[i]->findChild("Kale_2"));
        EXPECT_TRUE(m.Kale_1->activeInHierarchy());
    }
}

TEST(ArenaSettings, Arenas4And5ShiftTheGoalBodiesCentresOfMass) {
    struct Case {
        int status;
        eng::Vec2 kale1, kale2;
    };
    // Statuses 3 and 4 are the fourth and fifth arenas. The shifts are mirrored between the two
    // goals and have opposite signs in the two arenas, so swapped goals or swapped arenas would
    // fail.
    for (const Case& c : {Case{3, {2.5f, 0}, {-2.5f, 0}}, Case{4, {-2.5f, 0}, {2.5f, 0}}}) {
        // A fresh scene per case keeps the shift of one arena from carrying over into the next.
        ArenaScene s;
        s.applyArena(c.status);
        const MainScript& m = s.m();
        ASSERT_TRUE(m.Kale_1 && m.Kale_2);
        eng::Vec2 c1 = m.Kale_1->getComponent<eng::Rigidbody2D>()->centerOfMass();
        eng::Vec2 c2 = m.Kale_2->getComponent<eng::Rigidbody2D>()->centerOfMass();
        EXPECT_NEAR(c1.x, c.kale1.x, 1e-4f) << c.status;
        EXPECT_NEAR(c1.y, c.kale1.y, 1e-4f) << c.status;
        EXPECT_NEAR(c2.x, c.kale2.x, 1e-4f) << c.status;
        EXPECT_NEAR(c2.y, c.kale2.y, 1e-4f) << c.status;
    }
}

TEST(ArenaSettings, OutOfRangeArenaChangesNothing) {
    ArenaScene s;
    // Begins at the third arena, so that falling back to the first would be noticed.
    s.applyArena(2);
    const ArenaState before(s.m());
    // With six arenas 6 is the first index past the end and -1 the last before the start. All are
    // compared with the same snapshot, so changes cannot add up unseen.
    for (int status : {9, 6, -1}) {
        s.applyArena(status);
        EXPECT_TRUE(ArenaState(s.m()) == before) << status;
    }
    EXPECT_EQ(s.m().MapStatus_, "ARENA 3");
}

TEST(ArenaSettings, PowerUpStatusSwitchesPowerUpsOnOffOrLeavesThem) {
    struct Case {
        int status;
        bool before, after;
    };
    ArenaScene s;
    // Status 0 turns power-ups on and 1 turns them off, the reverse of what the numbers suggest.
    // Any other value must leave the setting alone, so 5 is tried from both states.
    for (const Case& c : {Case{0, false, true}, Case{1, true, false}, Case{5, true, true},
                          Case{5, false, false}, Case{-1, true, true}}) {
        s.m().powerUps = c.before;
        s.e.prefs().setInt(game::keys::powerUpStatus, c.status);
        s.m().matchSettingsInitialize();
        EXPECT_EQ(s.m().powerUps, c.after) << c.status << " from " << c.before;
    }
}

/// Every sprite the arenas, skies, floodlights and weather draw is a file of the game's art
/// that the SVG loader can draw: no text, gradient stops in percent.
TEST(ArenaArt, EverySpriteExistsAndKeepsToWhatTheLoaderDraws) {
    ArenaScene s;
    std::set<std::string> names;
    for (const char* root : {"Maps", "Skies", "Spotlights", "Weather"}) {
        eng::GameObject* r = s.e.scene().findRoot(root);
        ASSERT_NE(r, nullptr) << root;
        std::vector<eng::SpriteRenderer*> sprites;
        r->getComponentsInChildren(sprites);
        // The set keeps each name once, however many objects share the sprite.
        for (auto* sprite : sprites) names.insert(sprite->sprite);
        std::vector<eng::ParticleEmitter*> emitters;
        r->getComponentsInChildren(emitters);
        for (auto* emitter : emitters)
            if (emitter->settings.shape == eng::ParticleShape::Sprite)
                names.insert(emitter->settings.sprite);
    }
    const MainScript& m = s.m();
    // setSky puts one of these three on the floodlights at a time, so the scene walk alone would
    // find only the one now in use.
    names.insert({m.spotSpriteGunduz, m.spotSpriteGunBatimi, m.spotSpriteGece});
    for (const std::string& name : names) {
        std::ifstream file(std::string(AXLE_SOURCE_DIR) + "/assets/sprites/" + name + ".svg");
        // The first sprite without a file ends the test, as there is no text to examine.
        ASSERT_TRUE(file) << name;
        std::stringstream text;
        text << file.rdbuf();
        const std::string svg = text.str();
        EXPECT_EQ(svg.find("<text"), std::string::npos) << name;
        for (size_t at = svg.find("offset=\""); at != std::string::npos;
             at = svg.find("offset=\"", at + 1)) {
            // The search text is 8 characters long, so at + 8 is where the value starts and end is
            // its closing quote. For offset="50%" the character before end is the percent sign.
            size_t end = svg.find('"', at + 8);
            EXPECT_EQ(svg[end - 1], '%') << name << ": " << svg.substr(at, end - at + 1);
        }
    }
}

// ---- Weather -----------------------------------------------------------------------------

TEST(WeatherSettings, EffectsAreParticleEmittersHiddenUntilChosen) {
    ArenaScene s;
    const MainScript& m = s.m();
    ASSERT_EQ(m.weatherSourceObjs.size(), 4u);
    for (const auto& w : m.weatherSourceObjs) {
        EXPECT_NE(w->getComponent<eng::ParticleEmitter>(), nullptr) << w->name();
        EXPECT_FALSE(w->activeSelf()) << w->name();
    }
}

TEST(WeatherSettings, ShowsOnlyTheChosenEffect) {
    struct Case {
        int status;
        // One less than the status, because status 0 means clear weather and has no object.
        int shown; // index of the weather object, -1 none
        const char* tag;
    };
    const Case cases[] = {
        {0, -1, ""}, {1, 0, "rain"}, {2, 1, "snow"}, {3, 2, "wind"}, {4, 3, "lightning"}};
    ArenaScene s;
    const MainScript& m = s.m();
    // Starting from none, snow and lightning gives 15 changes, among them choosing the same
    // weather again.
    for (int from : {0, 2, 4})
        for (const Case& c : cases) {
            s.applyWeather(from);
            s.applyWeather(c.status);
            for (size_t j = 0; j < m.weatherSourceObjs.size(); ++j)
                EXPECT_EQ(m.weatherSourceObjs[j]->activeSelf(), static_cast<int>(j) == c.shown)
                    << c.status << " from " << from << ": " << j;
            EXPECT_EQ(m.weatherStatus_, c.tag) << c.status;
        }
}

TEST(WeatherSettings, OutOfRangeStatusChangesNothing) {
    ArenaScene s;
    const MainScript& m = s.m();
    // Status 3 shows the object at index 2, which must stay the only one visible through the bad
    // values.
    s.applyWeather(3);
    for (int status : {9, 5, -1}) {
        s.applyWeather(status);
        for (size_t j = 0; j < m.weatherSourceObjs.size(); ++j)
            EXPECT_EQ(m.weatherSourceObjs[j]->activeSelf(), j == 2) << status << ": " << j;
        EXPECT_EQ(m.weatherStatus_, "wind") << status;
    }
}

TEST(WeatherSettings, ShownEffectsFillTheViewAtOnce) {
    ArenaScene s;
    for (int status : {1, 2, 3, 4}) {
        s.applyWeather(status);
        // A single frame is allowed, so more than 20 particles means the effect starts already
        // filled and does not build up slowly.
        s.e.advanceFrames(1);
        auto* emitter = s.m()
                            .weatherSourceObjs[static_cast<size_t>(status - 1)]
                            ->getComponent<eng::ParticleEmitter>();
        EXPECT_TRUE(emitter->isPlaying()) << status;
        EXPECT_GT(emitter->particles().size(), 20u) << status;
    }
}

TEST(WeatherSettings, TheStormFlashesNowAndThenAndStopsWhenHidden) {
    ArenaScene s;
    s.applyWeather(4);
    eng::GameObject* flashObj = s.m().weatherSourceObjs[3]->findChild("lightningFlash");
    ASSERT_NE(flashObj, nullptr);
    auto* flash = flashObj->getComponent<eng::SpriteRenderer>();
    int litFrames = 0, strikes = 0;
    bool wasLit = false;
    // 1200 frames are 20 seconds at 60 frames a second.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        s.e.advanceFrames(1);
        bool lit = flash->shown() && flash->color.a > 0;
        litFrames += lit;
        // Counts only the change from dark to lit. Dark, lit, lit, dark, lit makes two strikes but
        // three lit frames.
        strikes += lit && !wasLit;
        wasLit = lit;
    }
    EXPECT_GE(strikes, 3);             // one every few seconds
    EXPECT_LT(litFrames, 60 * 20 / 4); // and short
    s.applyWeather(0);
    s.e.advanceFrames(1);
    // Hiding the weather object must take its child flash with it, even if a strike was under way.
    EXPECT_FALSE(flash->shown());
}

// ---- Sky ---------------------------------------------------------------------------------

TEST(SkySettings, EachSkyShowsItsBackdropColourAndFloodlightSprite) {
    struct Case {
        int sky;
        eng::Color background;
        // Names the script field that holds the sprite, not the sprite itself, so the table can be
        // written before a scene exists.
        std::string MainScript::*spot;
    };
    const Case cases[] = {
        {0, {0.5882353f, 0.92941177f, 1, 0.019607844f}, &MainScript::spotSpriteGunduz},
        {1, {1, 0.47843137f, 0.34117648f, 0.019607844f}, &MainScript::spotSpriteGunBatimi},
        {2, {0.12941177f, 0.2f, 0.37254903f, 0.019607844f}, &MainScript::spotSpriteGece},
    };
    ArenaScene s;
    MainScript& m = s.m();
    ASSERT_EQ(m.skyObjs.size(), 3u);
    // With no floodlights the sprite loop below would check nothing and still pass.
    ASSERT_FALSE(m.spotlightMainList.empty());
    std::set<std::string> spots;
    // Each sky is reached from the last and from the first, so leftovers of an earlier sky would
    // show.
    for (int from : {2, 0})
        for (const Case& c : cases) {
            m.setSky(from);
            m.setSky(c.sky);
            eng::Color bg = s.find("Main Camera")->getComponent<eng::Camera>()->backgroundColor;
            EXPECT_NEAR(bg.r, c.background.r, 1e-6f) << c.sky;
            EXPECT_NEAR(bg.g, c.background.g, 1e-6f) << c.sky;
            EXPECT_NEAR(bg.b, c.background.b, 1e-6f) << c.sky;
            EXPECT_NEAR(bg.a, c.background.a, 1e-6f) << c.sky;
            for (const auto& spot : m.spotlightMainList)
                EXPECT_EQ(spot->getComponent<eng::SpriteRenderer>()->sprite, m.*c.spot) << c.sky;
            for (size_t j = 0; j < m.skyObjs.size(); ++j)
                EXPECT_EQ(m.skyObjs[j]->activeSelf(), static_cast<int>(j) == c.sky) << c.sky;
            spots.insert(m.*c.spot);
        }
    // Comparing against the fields would also pass if all three held one sprite; the set size
    // proves that they differ.
    EXPECT_EQ(spots.size(), 3u); // three different floodlight looks
}

TEST(SkySettings, OutOfRangeSkyHidesEverySkyAndKeepsTheColour) {
    ArenaScene s;
    MainScript& m = s.m();
    m.setSky(1);
    eng::Camera* camera = s.find("Main Camera")->getComponent<eng::Camera>();
    // A copy, so that the comparison below is with the colour from before the bad values.
    const eng::Color sunset = camera->backgroundColor;
    for (int sky : {3, -1}) {
        m.setSky(sky);
        // Unlike arena and weather, which keep the last valid choice, a bad sky index hides all
        // backdrops, while the camera colour and floodlight sprites stay as sky 1 left them.
        for (const auto& o : m.skyObjs) EXPECT_FALSE(o->activeSelf()) << sky;
        EXPECT_EQ(camera->backgroundColor.r, sunset.r) << sky;
        EXPECT_EQ(camera->backgroundColor.g, sunset.g) << sky;
        EXPECT_EQ(camera->backgroundColor.b, sunset.b) << sky;
        for (const auto& spot : m.spotlightMainList)
            EXPECT_EQ(spot->getComponent<eng::SpriteRenderer>()->sprite, m.spotSpriteGunBatimi);
    }
}

} // namespace
