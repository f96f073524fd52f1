/*
 * Checks which clips the two sound controllers start, how loudly and how often, by calling their
 * operations on a SoundScene and counting the one-shots its device recorded. Operations are
 * wrapped as callbacks that take the scene, so one table can drive many fresh scenes; the volume
 * table also feeds the test with the sources switched off. Hold-off state lives in the controllers
 * and runs on game time, so the tests advance the engine between calls to open a gate again, or
 * stay within a frame to keep it shut.
 */
#include "tests/field/sound_fixture.h"

#include "platform/core/scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using game::effectController;
using game::effectControllerBall;
using soundtest::SoundScene;

namespace {

using Op = std::function<void(SoundScene&)>;

// Turns a member function into a callback that finds its controller only when run, so an operation
// can be stored before any scene exists.
Op fxOp(void (effectController::*op)()) {
    return [op](SoundScene& s) { (s.fx->*op)(); };
}
Op ballOp(void (effectControllerBall::*op)()) {
    return [op](SoundScene& s) { (s.ballFx->*op)(); };
}

struct VolumeCase {
    const char* name;
    Op op;
    const char* clip;
    float volume;
    size_t plays; // one-shots started by one call
};

// Built on the first call and then shared. Some operations play the same clip, such as bigwingold
// and unlockedform, so a clip name does not identify its operation.
const std::vector<VolumeCase>& volumeCases() {
    static const std::vector<VolumeCase> cases = {
        {"PlayClick", fxOp(&effectController::PlayClick), "buttonClick", 1, 1},
        {"PlayDuduk", fxOp(&effectController::PlayDuduk), "whistle", 1, 1},
        {"PlayCarJump", fxOp(&effectController::PlayCarJump), "carJump", 1, 1},
        {"playPopInst", fxOp(&effectController::playPopInst), "powerUpAppear", 1, 2},
        {"playPopTake", fxOp(&effectController::playPopTake), "powerUpTake", 1, 2},
        {"bigwingold", fxOp(&effectController::bigwingold), "bigWin", 1, 1},
        {"coin_spending", fxOp(&effectController::coin_spending), "coinsSpent", 1, 9},
        {"unlockedform", fxOp(&effectController::unlockedform), "bigWin", 1, 1},
        {"PotayaCarpma", fxOp(&effectController::PotayaCarpma), "hoopHit", 1, 1},
        {"PlayJump", fxOp(&effectController::PlayJump), "jump", 1, 1},
        {"PlayTopYereCarpma", ballOp(&effectControllerBall::PlayTopYereCarpma), "ballBounce", 0.6f,
         1},
        {"BallKickSound", ballOp(&effectControllerBall::BallKickSound), "ballKick", 0.4f, 1},
        {"PlayTopDirek", ballOp(&effectControllerBall::PlayTopDirek), "postHit", 1, 1},
        {"ballHitJumper", ballOp(&effectControllerBall::ballHitJumper), "launcherBoing", 1, 1},
        {"PlayGolKacma", ballOp(&effectControllerBall::PlayGolKacma), "goalMissed", 0.8f, 1},
        {"PlayGolAlkis", ballOp(&effectControllerBall::PlayGolAlkis), "applause", 0.4f, 1},
        {"PlayGoalHorn", ballOp(&effectControllerBall::PlayGoalHorn), "stadiumHorn", 0.075f, 1},
        {"PlayBasket", ballOp(&effectControllerBall::PlayBasket), "goalSwish", 1, 1},
        {"MacBitti", ballOp(&effectControllerBall::MacBitti), "matchOver", 1, 1},
        {"PlayBallHit", ballOp(&effectControllerBall::PlayBallHit), "ballBounce", 1, 1},
        {"Ball PotayaCarpma", ballOp(&effectControllerBall::PotayaCarpma), "hoopHit", 1, 1},
    };
    return cases;
}

} // namespace

TEST(SoundVolumes, EachOperationPlaysItsClipAtItsVolume) {
    for (const auto& c : volumeCases()) {
        SoundScene s;
        s.e.advanceFrames(1);
        c.op(s);
        auto plays = s.oneShots(c.clip);
        ASSERT_EQ(plays.size(), c.plays) << c.name;
        // The total over all clips must equal the count for the expected one, which catches an
        // extra sound under another name.
        EXPECT_EQ(s.allOneShots(), c.plays) << c.name << " played another clip too";
        for (const auto& p : plays) EXPECT_FLOAT_EQ(p.volume, c.volume) << c.name;
    }
}

TEST(SoundVolumes, CarCrashDrawsEachCrashClip) {
    struct Case {
        const char* name;
        Op op;
        float volume;
    } cases[] = {{"PlayCarCrash", fxOp(&effectController::PlayCarCrash), 0.75f},
                 {"PlayCarCrashSmooth", fxOp(&effectController::PlayCarCrashSmooth), 1}};
    for (const auto& c : cases) {
        SoundScene s;
        // The clip is drawn at random, so many calls are needed to hear all three. With even draws
        // the chance that 60 calls leave one out is below one in a billion.
        for (int i = 0; i < 60; ++i) c.op(s);
        std::set<std::string> heard;
        for (const auto& p : s.device->plays()) {
            // The device also records plays that are not one-shots, and those have volumes of
            // their own.
            if (!p.oneShot) continue;
            heard.insert(p.clip);
            EXPECT_FLOAT_EQ(p.volume, c.volume) << c.name;
        }
        EXPECT_EQ(heard, (std::set<std::string>{"crash1", "crash2", "crash3"})) << c.name;
    }
}

TEST(SoundVolumes, NoCrashClipsIsLoggedNotPlayed) {
    SoundScene s;
    // With an empty list there is no index to draw, so the call must log and return without
    // playing.
    s.fx->carCrashSounds.clear();
    s.fx->PlayCarCrash();
    EXPECT_EQ(s.allOneShots(), 0u);
    EXPECT_TRUE(s.e.log().contains("no car crash clips"));
}

// Gates belong to operations, not clips: PlayTopYereCarpma and PlayBallHit share ballBounce, yet
// calls 0.05 s apart both sound for the second, while 0.1 s is still too close for the first.
TEST(SoundGates, HoldOffLetsOneSoundThroughPerBurst) {
    struct Case {
        const char* name;
        Op op;
        const char* clip;
        double gap; // seconds of game time between two calls
        size_t plays;
    } cases[] = {
        // Two ground contacts 0.1 s apart make one bounce sound, 0.2 s apart two.
        {"bounce 0.1", ballOp(&effectControllerBall::PlayTopYereCarpma), "ballBounce", 0.1, 1},
        {"bounce 0.2", ballOp(&effectControllerBall::PlayTopYereCarpma), "ballBounce", 0.2, 2},
        {"kick 0.1", ballOp(&effectControllerBall::BallKickSound), "ballKick", 0.1, 1},
        {"kick 0.2", ballOp(&effectControllerBall::BallKickSound), "ballKick", 0.2, 2},
        {"missed 2.0", ballOp(&effectControllerBall::PlayGolKacma), "goalMissed", 2.0, 1},
        {"missed 2.4", ballOp(&effectControllerBall::PlayGolKacma), "goalMissed", 2.4, 2},
        {"ball hit same frame", ballOp(&effectControllerBall::PlayBallHit), "ballBounce", 0, 1},
        {"ball hit 0.05", ballOp(&effectControllerBall::PlayBallHit), "ballBounce", 0.05, 2},
        {"jump same frame", fxOp(&effectController::PlayJump), "jump", 0, 1},
        {"jump 0.05", fxOp(&effectController::PlayJump), "jump", 0.05, 2},
        // Ungated sounds play every time.
        {"post same frame", ballOp(&effectControllerBall::PlayTopDirek), "postHit", 0, 2},
    };
    for (const auto& c : cases) {
        SoundScene s;
        s.e.advanceFrames(1);
        c.op(s);
        // A gap of 0 skips the advance, so both calls fall in the same frame.
        if (c.gap > 0) s.e.advanceSeconds(c.gap);
        c.op(s);
        EXPECT_EQ(s.oneShots(c.clip).size(), c.plays) << c.name;
    }
}

TEST(SoundGates, GoalMissedAtMostOncePerHoldOff) {
    SoundScene s;
    std::vector<double> heardAt;
    // The last call comes at 9.9 s, and a sixth sound would be due only at 11.5 s.
    for (int i = 0; i < 100; ++i) { // a call every 0.1 s for 10 s
        size_t before = s.oneShots("goalMissed").size();
        s.ballFx->PlayGolKacma();
        // Growth in the recorded count tells whether this call got through the gate; the time
        // noted is game time.
        if (s.oneShots("goalMissed").size() > before) heardAt.push_back(s.e.time().time());
        s.e.advanceSeconds(0.1);
    }
    ASSERT_EQ(heardAt.size(), 5u); // at 0, 2.3, 4.6, 6.9 and 9.2 s
    for (size_t i = 1; i < heardAt.size(); ++i)
        EXPECT_GE(heardAt[i] - heardAt[i - 1], effectControllerBall::kGoalMissedHoldOff - 1e-6);
}

TEST(SoundGates, HoldOffsRunInGameTime) {
    SoundScene s;
    s.e.time().setTimeScale(0.25f); // goal slow motion
    s.e.advanceFrames(1);
    s.ballFx->PlayTopYereCarpma();
    s.e.advanceSeconds(0.2); // real seconds: only 0.05 s of game time
    s.ballFx->PlayTopYereCarpma();
    EXPECT_EQ(s.oneShots("ballBounce").size(), 1u);
    // The flag is false while the bounce gate is shut.
    EXPECT_FALSE(s.ballFx->isAvailableBall3);
    // Half a real second adds 0.125 s of game time, 0.175 s in all since the first bounce, which
    // is enough to open the gate.
    s.e.advanceSeconds(0.5);
    EXPECT_TRUE(s.ballFx->isAvailableBall3);
}

TEST(SoundEffectsOff, DisabledSourcesSilenceEveryOperation) {
    SoundScene s;
    for (const char* name : {"effectSource", "effectSourceBall"})
        s.e.scene().find(name)->getComponent<eng::AudioSource>()->setEnabled(false);
    std::vector<Op> ops;
    for (const auto& c : volumeCases()) ops.push_back(c.op);
    // The crash operations are missing from the volume table because their clip varies, so they
    // are added by hand.
    ops.push_back(fxOp(&effectController::PlayCarCrash));
    ops.push_back(fxOp(&effectController::PlayCarCrashSmooth));
    for (int round = 0; round < 2; ++round) {
        for (const auto& op : ops) op(s);
        // Three seconds outlast even the goal-missed hold-off, so the second round is silent
        // because of the disabled sources and not because of shut gates. The wait after the last
        // round does the same for the bounce call below.
        s.e.advanceSeconds(3);
    }
    EXPECT_EQ(s.allOneShots(), 0u);
    // Switched back on, the same calls are heard again.
    s.e.scene().find("effectSourceBall")->getComponent<eng::AudioSource>()->setEnabled(true);
    s.ballFx->PlayTopYereCarpma();
    EXPECT_EQ(s.oneShots("ballBounce").size(), 1u);
}

TEST(SoundObjects, MusicAndEngineHumsLoopOnTheirOwnSources) {
    SoundScene s;
    s.e.advanceFrames(1);
    // The object carries a tag equal to its name, and the lookup by tag is checked separately from
    // the lookup by name.
    EXPECT_NE(s.e.scene().findWithTag("effectSourceBall"), nullptr);
    struct Case {
        const char* object;
        const char* clip;
    } cases[] = {{"musicSource", "music"},
                 {"blueEngineSound", "engineHum"},
                 {"redEngineSound", "engineHum"}};
    for (const auto& c : cases) {
        auto* o = s.e.scene().find(c.object);
        ASSERT_NE(o, nullptr) << c.object;
        auto* source = o->getComponent<eng::AudioSource>();
        ASSERT_NE(source, nullptr) << c.object;
        EXPECT_EQ(source->clip(), c.clip);
        EXPECT_TRUE(source->loop()) << c.object;
        EXPECT_TRUE(source->isPlaying()) << c.object;
    }
}
