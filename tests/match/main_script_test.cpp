/*
 * Checks the match controller's start-up and the rules it applies while frames run. The start-up
 * tests write the stored settings through the callback given to MatchScene, call startUp(), and
 * read the result back from the script, the audio sources and the settings markers. Stored values
 * do not read alike: for music and effects a non-zero value means off, while replays are on for
 * exactly 1. The loop tests change a field or press a key and advance time until the change should
 * have taken effect.
 */
#include "match/pref_keys.h"
#include "platform/audio/audio.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "tests/match/match_fixture.h"
#include "tests/match/play_fixture.h"

using game::MainScript;
using matchtest::MatchScene;
namespace keys = game::keys;

namespace {

bool sourceEnabled(MatchScene& s, std::string_view name) {
    return s.find(name)->getComponent<eng::AudioSource>()->enabled();
}

/// A settings toggle, found under the canvas even after the settings panel is deactivated.
eng::GameObject& toggle(MatchScene& s, std::string_view name) {
    // Walks down from the canvas root by path, with the name added to the end of the settings
    // panel's path.
    auto* o = s.e.scene().findRoot("Canvas")->findChild("settingsPanel/SettingsPanel/" +
                                                        std::string(name));
    EXPECT_NE(o, nullptr) << name;
    return *o;
}

float alpha(eng::GameObject& o) {
    return o.getComponent<eng::Widget>()->alpha();
}

} // namespace

TEST(MatchStartUp, FirstStartSeedsTheSettings) {
    MatchScene s;
    s.startUp();
    eng::Prefs& p = s.e.prefs();
    EXPECT_EQ(p.getInt(keys::firstStartStatus), 1);
    EXPECT_EQ(p.getInt(keys::twoButtonsToggleStatus), 0);
    EXPECT_EQ(p.getInt(keys::replaysToggleStatus), 1);
    // A stored 1 switches the music off, which is why the source is found disabled below.
    EXPECT_EQ(p.getInt(keys::musicToggleStatus), 1);
    // The effects and endless keys are left unwritten. An unset key reads as 0, which gives
    // effects on and endless off.
    EXPECT_FALSE(p.hasKey(keys::effectToggleStatus));
    EXPECT_FALSE(p.hasKey(keys::endlessToggleStatus));
    // A fresh install: music off, effects on, replays on, two buttons, normal matches.
    EXPECT_FALSE(sourceEnabled(s, "musicSource"));
    EXPECT_TRUE(sourceEnabled(s, "effectSource"));
    EXPECT_TRUE(s.m().replayMode);
    EXPECT_FALSE(s.m().oneButtonMode);
    EXPECT_FALSE(s.m().endlessMode);
}

TEST(MatchStartUp, AnEarlierLaunchIsNotSeededAgain) {
    MatchScene s([](eng::Prefs& p) {
        // This key marks an earlier launch. With it set, the zeros below must survive instead of
        // being replaced by the first-start values of 1.
        p.setInt(keys::firstStartStatus, 1);
        p.setInt(keys::musicToggleStatus, 0);
        p.setInt(keys::replaysToggleStatus, 0);
    });
    s.startUp();
    EXPECT_EQ(s.e.prefs().getInt(keys::musicToggleStatus), 0);
    EXPECT_EQ(s.e.prefs().getInt(keys::replaysToggleStatus), 0);
    EXPECT_TRUE(sourceEnabled(s, "musicSource"));
}

TEST(MatchStartUp, SettingsAreReadBackByTheirOwnTests) {
    // Music, effects, two-button and endless test for non-zero; replays for exactly 1.
    struct Case {
        // The stored values. The row of 2s tells the two tests apart: 2 is non-zero, so music goes
        // off and endless on, but it is not 1, so replays stay off. The row with -1 does the same
        // for negative values.
        int music, effects, replays, twoButtons, endless;
        bool musicOn, effectsOn, replayMode, oneButtonMode, endlessMode;
    } cases[] = {
        {0, 0, 1, 0, 0, true, true, true, false, false},
        {1, 1, 0, 1, 1, false, false, false, true, true},
        {2, 2, 2, 2, 2, false, false, false, true, true},
        {-1, 0, -1, -1, 0, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << " replays " << c.replays);
        MatchScene s([&](eng::Prefs& p) {
            p.setInt(keys::firstStartStatus, 1);
            p.setInt(keys::musicToggleStatus, c.music);
            p.setInt(keys::effectToggleStatus, c.effects);
            p.setInt(keys::replaysToggleStatus, c.replays);
            p.setInt(keys::twoButtonsToggleStatus, c.twoButtons);
            p.setInt(keys::endlessToggleStatus, c.endless);
        });
        s.startUp();
        // The markers are tweened to their state, so reading them straight after the start-up
        // would catch them half-way.
        s.e.advanceSeconds(0.15); // the endless marker's tween
        MainScript& m = s.m();
        EXPECT_EQ(sourceEnabled(s, "musicSource"), c.musicOn);
        EXPECT_EQ(sourceEnabled(s, "effectSource"), c.effectsOn);
        EXPECT_EQ(sourceEnabled(s, "effectSourceBall"), c.effectsOn);
        EXPECT_EQ(m.replayMode, c.replayMode);
        EXPECT_EQ(m.oneButtonMode, c.oneButtonMode);
        EXPECT_EQ(m.endlessMode, c.endlessMode);
        // Markers of settings that are off are hidden: transparent and one size larger.
        struct Marker {
            // The two-button marker is shown when oneButtonMode is false, the opposite sense to
            // the field.
            const char* name;
            bool shown;
        } markers[] = {{"musicToggleSprite", c.musicOn},
                       {"effectsToggleSprite", c.effectsOn},
                       {"replaysToggleSprite", c.replayMode},
                       {"twoButtonsToggleSprite", !c.oneButtonMode},
                       {"endlessToggleSprite", c.endlessMode}};
        for (const Marker& mk : markers) {
            eng::GameObject& o = toggle(s, mk.name);
            EXPECT_FLOAT_EQ(alpha(o), mk.shown ? 1.0f : 0.0f) << mk.name;
            EXPECT_FLOAT_EQ(o.localScale().x, mk.shown ? 1.0f : 2.0f) << mk.name;
        }
    }
}

TEST(MatchStartUp, ClearsTournamentKeysAndHidesTheSettingsPanel) {
    MatchScene s([](eng::Prefs& p) {
        // Left set as if by a previous session, so that the zeros below must come from the
        // start-up.
        for (auto key : {keys::isMultiplayer, keys::isThisTournamentMatch,
                         keys::turnuvaReadymatch1Start, keys::turnuvaReadymatch2Start})
            p.setInt(key, 1);
    });
    s.startUp();
    for (auto key : {keys::isMultiplayer, keys::isThisTournamentMatch,
                     keys::turnuvaReadymatch1Start, keys::turnuvaReadymatch2Start})
        EXPECT_EQ(s.e.prefs().getInt(key), 0) << key;
    // The panel is still active right after the start-up and is switched off a moment later,
    // within 0.35 s.
    EXPECT_TRUE(s.m().settingsPanel->activeSelf());
    s.e.advanceSeconds(0.35);
    EXPECT_FALSE(s.m().settingsPanel->activeSelf());
    EXPECT_TRUE(s.e.time().keepScreenAwake);
    EXPECT_EQ(s.e.time().targetFrameRate, 60);
    EXPECT_FLOAT_EQ(s.e.time().timeScale(), 1);
}

TEST(MatchLoop, GoalLimitIsThreeOrFiveHundredEvenWithTheBackKeyOff) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    EXPECT_EQ(m.goalThreshold, 5); // as the start-up leaves it, until the next frame
    s.e.advanceFrames(1);
    EXPECT_EQ(m.goalThreshold, 3);
    // With the back key disabled the limit must still follow endlessMode, so its update may not
    // hang on the key handling.
    m.escapeButtonStatusDisable();
    m.endlessMode = true;
    s.e.advanceFrames(1);
    EXPECT_EQ(m.goalThreshold, 500);
    m.endlessMode = false;
    s.e.advanceFrames(1);
    EXPECT_EQ(m.goalThreshold, 3);
}

TEST(MatchLoop, BallSaversStayAboveTheGoalMouthsThroughAMatch) {
    matchtest::PlayScene s("2p");
    // The ball in Blue's goal is a point for Red, which the ASSERT below relies on.
    s.putBallIn("blueGoalTrigger"); // a goal, its slow motion and the kick-off after it
    s.e.advanceSeconds(5);
    ASSERT_EQ(s.m().redTeamScore, 1);
    // The top saver at the origin; the side savers 15.4 above the goal mouths' places in play,
    // at x = -10.2 and x = -18.
    eng::Vec3 red = s.find("RedKaleSpawnPoint")->position();
    // Read after the goal and the restart, so the expected heights come from where the goal mouths
    // stand now and not from fixed numbers.
    eng::Vec3 blue = s.find("BlueKaleSpawnPoint")->position();
    EXPECT_EQ(s.find("BallSaverTop")->position(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(s.find("BallSaverRight")->position(), (eng::Vec3{-10.2f, red.y + 15.4f, 0}));
    EXPECT_EQ(s.find("BallSaverLeft")->position(), (eng::Vec3{-18, blue.y + 15.4f, 0}));
}

TEST(MatchBall, InertAndLiveLayersSwitchHalfASecondLater) {
    MatchScene s;
    s.startUp();
    MainScript& m = s.m();
    eng::GameObject& ball = *m.activeTop;
    // Lets the start-up's own switch to the inert layer finish before topAktifles() is timed.
    s.e.advanceSeconds(0.5);
    EXPECT_EQ(ball.layer(), 14); // inert behind the menu from the start
    m.topAktifles();
    // 0.45 s is just short of the half second and 0.45 + 0.1 = 0.55 s just past it, so the switch
    // is pinned between the two samples.
    s.e.advanceSeconds(0.45);
    EXPECT_EQ(ball.layer(), 14);
    s.e.advanceSeconds(0.1);
    EXPECT_EQ(ball.layer(), 20);
    m.topPasifles();
    s.e.advanceSeconds(0.45);
    EXPECT_EQ(ball.layer(), 20);
    s.e.advanceSeconds(0.1);
    EXPECT_EQ(ball.layer(), 14);
    // The switches change the layer of the same ball object and do not replace it.
    EXPECT_EQ(m._Top.get(), &ball);
}

TEST(MatchLoop, DeveloperKeysOnlyWhenSwitchedOn) {
    for (bool dev : {false, true}) {
        // A balance other than 0, so that a reset by the developer keys can be told from no
        // change.
        MatchScene s([](eng::Prefs& p) { p.setInt(keys::currentGold, 1500); });
        s.startUp();
        s.m().devKeys = dev;
        s.press(eng::Key::KeypadPlus);
        s.press(eng::Key::O);
        EXPECT_EQ(s.e.prefs().getInt(keys::currentGold), dev ? 0 : 1500) << dev;
        // Comparing the equality with dev covers both runs: the ball must be at this exact spot
        // with the keys on and must not be there with them off.
        EXPECT_EQ(s.m().activeTop->position() == (eng::Vec3{-13.26f, -2.05f, 0}), dev) << dev;
    }
}
