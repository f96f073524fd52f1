/*
 * Checks easing functions, animation curves and tweens, mostly by running a real engine and
 * looking at object state. The easing and curve tests call plain functions. The tween tests build
 * an Engine, start tweens through its tween system, advance frames and compare positions, callback
 * counts and handle state. Expected numbers rest on a step of 1/60 second, so a 0.5 second tween
 * takes about 30 frames. Tests usually run well past the nominal end, so that late writes or
 * repeated callbacks would show. Exact comparisons are used where a tween must land on its target,
 * and tolerances where it is caught midway.
 */
#include "platform/core/engine.h"
#include "platform/core/script.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace eng;

namespace {

// The loops below walk the enum by number, which needs its values to run without gaps from 0 to
// kEaseCount - 1.
Ease easeAt(int i) {
    return static_cast<Ease>(i);
}

// An empty component, so that a value tween can be bound to a script instead of a game object.
struct Owner : Script {};

// Changes only the random seed and keeps the other defaults. Shakes draw random numbers, so tests
// that look at their path fix the seed to get repeatable offsets.
EngineConfig seeded(std::uint64_t seed) {
    EngineConfig config;
    config.seed = seed;
    return config;
}

} // namespace

TEST(Tweens, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        EXPECT_NEAR(ease(easeAt(i), 0), 0, 1e-5) << easeName(easeAt(i));
        EXPECT_NEAR(ease(easeAt(i), 1), 1, 1e-5) << easeName(easeAt(i));
        // Outside [0, 1] the time is clamped.
        EXPECT_NEAR(ease(easeAt(i), -3), 0, 1e-5) << easeName(easeAt(i));
        EXPECT_NEAR(ease(easeAt(i), 7), 1, 1e-5) << easeName(easeAt(i));
    }
}

TEST(Tweens, EaseFamiliesMirrorEachOther) {
    // Families come as In, Out, InOut from InSine on: Out(t) = 1 - In(1 - t), and every InOut
    // passes the middle at one half and is point-symmetric about it.
    for (int in = static_cast<int>(Ease::InSine); in < kEaseCount; in += 3) {
        Ease eIn = easeAt(in), eOut = easeAt(in + 1), eInOut = easeAt(in + 2);
        EXPECT_NEAR(ease(eInOut, 0.5f), 0.5f, 1e-5) << easeName(eInOut);
        for (float t : {0.1f, 0.3f, 0.45f, 0.7f, 0.9f}) {
            EXPECT_NEAR(ease(eOut, t), 1 - ease(eIn, 1 - t), 1e-5) << easeName(eOut) << " " << t;
            EXPECT_NEAR(ease(eInOut, t), 1 - ease(eInOut, 1 - t), 1e-5)
                << easeName(eInOut) << " " << t;
        }
    }
}

// The symmetry checks would also pass for a wrong but symmetric formula, so these points pin the
// real shapes. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce is sampled in two of its
// arcs: 7.5625 * 0.2 * 0.2 = 0.3025 in the first, 0.765625 in the second. InBack and InElastic go
// below zero, so only the time may be clamped, not the result.
TEST(Tweens, EaseValuesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},       {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},      {Ease::InSine, 0.5f, 0.29289322f},
        {Ease::InExpo, 0.5f, 0.03125f},      {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    for (auto c : cases)
        EXPECT_NEAR(ease(c.ease, c.t), c.expected, 1e-5) << easeName(c.ease) << " at " << c.t;
}

TEST(Tweens, AnimationCurveEvaluation) {
    struct Case {
        const char* name;
        AnimationCurve curve;
        float t, expected;
    } cases[] = {
        {"empty", AnimationCurve{}, 0.5f, 0},
        {"one key", AnimationCurve{{2, 7, 0, 0}}, -1, 7},
        {"linear middle", AnimationCurve::linear(0, 0, 1, 10), 0.5f, 5},
        {"linear quarter", AnimationCurve::linear(0, 0, 2, 10), 0.5f, 2.5f},
        {"clamped before", AnimationCurve::linear(1, 3, 2, 5), 0, 3},
        {"clamped after", AnimationCurve::linear(1, 3, 2, 5), 9, 5},
        {"ease in-out middle", AnimationCurve::easeInOut(0, 0, 1, 10), 0.5f, 5},
        {"ease in-out quarter", AnimationCurve::easeInOut(0, 0, 1, 10), 0.25f, 1.5625f},
        {"unsorted keys", AnimationCurve{{1, 10, 10, 10}, {0, 0, 10, 10}}, 0.3f, 3},
        {"three keys", AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}, {2, 0, 0, 0}}, 1, 1},
        {"same time twice", AnimationCurve{{0, 0, 0, 0}, {1, 1, 0, 0}, {1, 4, 0, 0}}, 1.5f, 4},
    };
    for (auto& c : cases) EXPECT_NEAR(c.curve.evaluate(c.t), c.expected, 1e-5) << c.name;

    // Keys are added out of order on purpose: addKey must keep them sorted by time, so the key at
    // 0.5 ends up in the middle.
    AnimationCurve added;
    added.addKey({1, 10});
    added.addKey({0, 0});
    added.addKey({0.5f, 8});
    ASSERT_EQ(added.keys().size(), 3u);
    EXPECT_FLOAT_EQ(added.keys()[1].time, 0.5f);
    EXPECT_FLOAT_EQ(added.evaluate(0.5f), 8);
}

TEST(Tweens, MoveLandsExactlyOnTargetAndCompletesOnce) {
    Engine e;
    auto& o = e.scene().create("Box");
    o.setLocalPosition({1, 1, 0});
    int completed = 0;
    e.tweens().moveLocal(o, {3.3f, -4.7f, 2}, 0.5f).setEase(Ease::Linear).onComplete([&] {
        ++completed;
    });
    e.advanceFrames(15);
    // Fifteen frames are half of the 0.5 seconds: 1 + (3.3 - 1) / 2 = 2.15.
    EXPECT_NEAR(o.localPosition().x, 2.15f, 0.01f);
    EXPECT_EQ(completed, 0);
    e.advanceFrames(30);
    // Compared exactly, so the final step has to store the target itself; start plus scaled
    // difference could be off by a rounding error.
    EXPECT_EQ(o.localPosition(), (Vec3{3.3f, -4.7f, 2}));
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

TEST(Tweens, EveryPropertyReachesItsTarget) {
    Engine e;
    auto& canvas = e.scene().create("Canvas");
    canvas.addComponent<Canvas>();
    auto& o = e.scene().create("Thing", &canvas);
    auto& parent = e.scene().create("Parent");
    // The offset parent separates world from local space: move takes a world target, so reaching
    // (4, 5, 0) under a parent at x = 10 means a local x of -6.
    parent.setLocalPosition({10, 0});
    auto& child = e.scene().create("Child", &parent);
    auto& label = o.addComponent<Label>();
    auto& group = o.addComponent<AlphaGroup>();
    float last = 0;
    e.tweens().scale(o, {2, 3, 1}, 0.3f);
    e.tweens().rotate(o, 270, 0.3f);
    e.tweens().move(child, {4, 5, 0}, 0.3f);
    e.tweens().fade(label, 0.25f, 0.3f);
    // Asks for alpha 0.9 while the fade on the same label heads for 0.25. Both must run side by
    // side, as colour and alpha count as separate properties.
    e.tweens().color(label, Color{0.2f, 0.4f, 0.6f, 0.9f}, 0.3f);
    e.tweens().fade(group, 0, 0.3f);
    e.tweens().value(o, -1, 1, 0.3f, [&](float v) { last = v; });
    EXPECT_EQ(e.tweens().activeCount(), 7);
    e.advanceFrames(30);
    EXPECT_EQ(o.localScale(), (Vec3{2, 3, 1}));
    // The angle stays 270 and isn't wrapped to -90.
    EXPECT_EQ(o.localRotation(), 270);
    EXPECT_EQ(child.position(), (Vec3{4, 5, 0}));
    EXPECT_EQ(child.localPosition(), (Vec3{-6, 5, 0}));
    // The colour tween leaves alpha to the fade.
    EXPECT_EQ(label.color, (Color{0.2f, 0.4f, 0.6f, 0.25f}));
    EXPECT_EQ(group.alpha, 0);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(e.tweens().activeCount(), 0);
}

// Each case starts one tween, lets it run 10 frames and starts a second on the same object. Local
// moves, world moves and shakes all write the position, so they displace one another. Value tweens
// only call back and own no property, so any number may run together.
TEST(Tweens, NewTweenReplacesOnlyTheSameProperty) {
    using Start = std::function<Tween(Tweens&, GameObject&, Widget&)>;
    Start moveLocal = [](Tweens& t, GameObject& o, Widget&) {
        return t.moveLocal(o, {5, 0, 0}, 1);
    };
    Start move = [](Tweens& t, GameObject& o, Widget&) { return t.move(o, {0, 5, 0}, 1); };
    Start shake = [](Tweens& t, GameObject& o, Widget&) {
        return t.shakePosition(o, 1, {1, 1, 0});
    };
    Start scale = [](Tweens& t, GameObject& o, Widget&) { return t.scale(o, {2, 2, 2}, 1); };
    Start rotate = [](Tweens& t, GameObject& o, Widget&) { return t.rotate(o, 90, 1); };
    Start fade = [](Tweens& t, GameObject&, Widget& w) { return t.fade(w, 0, 1); };
    Start color = [](Tweens& t, GameObject&, Widget& w) { return t.color(w, Color::black(), 1); };
    Start value = [](Tweens& t, GameObject& o, Widget&) {
        return t.value(o, 0, 1, 1, [](float) {});
    };
    struct Case {
        const char* name;
        Start first, second;
        bool replaced;
    } cases[] = {
        {"moveLocal, moveLocal", moveLocal, moveLocal, true},
        {"moveLocal, move", moveLocal, move, true},
        {"shake, moveLocal", shake, moveLocal, true},
        {"scale, scale", scale, scale, true},
        {"rotate, rotate", rotate, rotate, true},
        {"fade, fade", fade, fade, true},
        {"color, color", color, color, true},
        {"moveLocal, scale", moveLocal, scale, false},
        {"scale, rotate", scale, rotate, false},
        {"fade, color", fade, color, false},
        {"value, value", value, value, false},
    };
    for (auto& c : cases) {
        Engine e;
        auto& o = e.scene().create("O");
        auto& other = e.scene().create("Other");
        auto& w = o.addComponent<UiSprite>();
        auto& otherWidget = other.addComponent<UiSprite>();
        bool firstCompleted = false;
        Tween first = c.first(e.tweens(), o, w).onComplete([&] { firstCompleted = true; });
        // The same kind of tween on another object shows that replacement looks at the target as
        // well as the property.
        Tween elsewhere = c.first(e.tweens(), other, otherWidget);
        e.advanceFrames(10);
        Tween second = c.second(e.tweens(), o, w);
        // Checked before another frame runs: the old handle must go inactive as soon as the new
        // tween starts.
        EXPECT_EQ(first.isActive(), !c.replaced) << c.name;
        EXPECT_TRUE(second.isActive()) << c.name;
        EXPECT_TRUE(elsewhere.isActive()) << c.name << ": another object's tween";
        e.advanceFrames(70);
        // By now 80 frames have passed, enough for a one second tween that was left alone to
        // complete. A replaced one must end without calling its completion callback.
        EXPECT_EQ(firstCompleted, !c.replaced) << c.name;
    }
}

TEST(Tweens, ReplacedMoveNoLongerPushes) {
    Engine e;
    auto& o = e.scene().create("O");
    // Left running, this tween would keep writing until frame 60, long after the shorter one ends
    // near frame 35, and would leave x at 10.
    e.tweens().moveLocal(o, {10, 0, 0}, 1);
    e.advanceFrames(10);
    e.tweens().moveLocal(o, {-5, 0, 0}, 0.25f);
    e.advanceFrames(90);
    EXPECT_EQ(o.localPosition(), (Vec3{-5, 0, 0}));
}

TEST(Tweens, DestroyedObjectStopsItsTweensSilently) {
    Engine e;
    auto& o = e.scene().create("Doomed");
    auto& owner = o.addComponent<Owner>();
    auto& sprite = o.addComponent<UiSprite>();
    int completions = 0, updates = 0;
    e.tweens().moveLocal(o, {5, 5, 0}, 1).onComplete([&] { ++completions; });
    e.tweens().fade(sprite, 0, 1).onComplete([&] { ++completions; });
    // Bound to the script component, so it has to stop when the object that carries the component
    // is destroyed.
    Tween v = e.tweens().value(owner, 0, 1, 1, [&](float) { ++updates; });
    e.advanceFrames(5);
    int updatesBefore = updates;
    e.scene().destroy(&o);
    e.advanceFrames(90);
    EXPECT_EQ(completions, 0);
    EXPECT_LE(updates, updatesBefore + 1); // at most the frame of the destroy call
    EXPECT_FALSE(v.isActive());
    EXPECT_EQ(e.tweens().activeCount(), 0);
    v.setEase(Ease::InQuad).kill(true); // a stale handle is harmless
}

// Runs with three randomness settings. Offsets are measured from the rest position, and each axis
// must stay within its own strength; z has strength 0 and must not move.
TEST(Tweens, ShakeEndsExactlyWhereItStarted) {
    for (float randomness : {0.0f, 90.0f, 180.0f}) {
        Engine e(seeded(7));
        auto& cam = e.scene().create("Camera");
        cam.setLocalPosition({2, 3, -10});
        Vec3 strength{1, 2, 0};
        e.tweens().shakePosition(cam, 0.5f, strength, 20, randomness).setEase(Ease::Linear);
        float largest = 0;
        std::vector<Vec2> offsets;
        // Stops one frame short of the 30 that the shake lasts, so the samples are taken while it
        // is still running. Frames are stepped singly to see each offset.
        for (int i = 0; i < 29; ++i) {
            e.frame(1.0 / 60);
            Vec3 d = cam.localPosition() - Vec3{2, 3, -10};
            EXPECT_LE(std::fabs(d.x), strength.x + 1e-4f);
            EXPECT_LE(std::fabs(d.y), strength.y + 1e-4f);
            EXPECT_FLOAT_EQ(d.z, 0);
            largest = std::max(largest, Vec2(d.x, d.y).length());
            offsets.push_back(d.xy());
        }
        EXPECT_GT(largest, 0.3f) << "randomness " << randomness;
        if (randomness == 0) { // back and forth along one line through the rest position
            // The cross product with one sampled offset is near zero when both lie on the same
            // line through the origin.
            for (Vec2 d : offsets) EXPECT_NEAR(d.x * offsets[5].y - d.y * offsets[5].x, 0, 1e-3f);
        }
        e.advanceFrames(5);
        EXPECT_EQ(cam.localPosition(), (Vec3{2, 3, -10})) << "randomness " << randomness;
    }
}

// Each run builds a fresh engine, so the random sequence starts again from the seed. Twenty frames
// stay inside the 24 that the shake lasts, and the paths are compared exactly.
TEST(Tweens, ShakeIsTheSameForTheSameSeed) {
    auto path = [](std::uint64_t seed) {
        Engine e(seeded(seed));
        auto& cam = e.scene().create("Camera");
        e.tweens().shakePosition(cam, 0.4f, {1, 1, 0});
        std::vector<float> xs;
        for (int i = 0; i < 20; ++i) {
            e.frame(1.0 / 60);
            xs.push_back(cam.localPosition().x);
        }
        return xs;
    };
    EXPECT_EQ(path(3), path(3));
    EXPECT_NE(path(3), path(4));
}

TEST(Tweens, ShakeOverAShakeStillSettlesAtTheRestPosition) {
    Engine e;
    auto& cam = e.scene().create("Camera");
    cam.setLocalPosition({1, 1, 0});
    e.tweens().shakePosition(cam, 0.5f, {2, 2, 0});
    e.advanceFrames(7);
    // Makes sure the second shake really starts from a displaced camera. It must take over the
    // rest position of the first; using the current position as its centre would leave the camera
    // off by that offset.
    ASSERT_NE(cam.localPosition(), (Vec3{1, 1, 0}));
    e.tweens().shakePosition(cam, 0.5f, {2, 2, 0});
    e.advanceFrames(40);
    EXPECT_EQ(cam.localPosition(), (Vec3{1, 1, 0}));
}

TEST(Tweens, ValueTweenCallsBackEveryFrameAndEndsOnTarget) {
    Engine e;
    auto& o = e.scene().create("Counter");
    std::vector<float> seen;
    int done = 0;
    e.tweens()
        .value(o, 10, 20, 0.5f, [&](float v) { seen.push_back(v); })
        .setEase(Ease::Linear)
        .onComplete([&] {
            ++done;
            EXPECT_EQ(seen.back(), 20); // the last update came before completion
        });
    e.advanceFrames(60);
    ASSERT_GE(seen.size(), 30u);
    // Half a second is 30 frames, but rounding in the summed time may need one more.
    ASSERT_LE(seen.size(), 31u);
    // The first callback comes after one step, not at the start value: 1/30 of the way from 10 to
    // 20.
    EXPECT_NEAR(seen.front(), 10 + 10.0f / 30, 1e-3f);
    for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i], seen[i - 1]);
    EXPECT_EQ(seen.back(), 20);
    EXPECT_EQ(done, 1);
}

// Sixty frames are one real second, half of the two second tween, so x is 1 at full speed. At a
// quarter of the speed it is 0.25, at zero it stays at 0, and a real time tween ignores the scale.
TEST(Tweens, TimeScaleSlowsGameTimeTweensOnly) {
    struct Case {
        float timeScale;
        bool realTime;
        float expectedX;
    } cases[] = {{1, false, 1}, {0.25f, false, 0.25f}, {0, false, 0}, {0.25f, true, 1}};
    for (auto c : cases) {
        Engine e;
        auto& o = e.scene().create("O");
        e.time().setTimeScale(c.timeScale);
        e.tweens().moveLocal(o, {2, 0, 0}, 2).setEase(Ease::Linear).setRealTime(c.realTime);
        e.advanceFrames(60);
        EXPECT_NEAR(o.localPosition().x, c.expectedX, 0.02f)
            << "scale " << c.timeScale << (c.realTime ? " real time" : "");
    }
}

TEST(Tweens, DelayWaitsAndReadsTheStartValueLate) {
    Engine e;
    auto& o = e.scene().create("O");
    e.tweens().moveLocal(o, {4, 0, 0}, 0.5f).setDelay(0.5f).setEase(Ease::Linear);
    e.advanceFrames(20);
    EXPECT_EQ(o.localPosition().x, 0);
    o.setLocalPosition({2, 0, 0}); // moved during the delay: the tween starts from here
    e.advanceFrames(25);
    // Frame 45 is 15 frames past the delay, half of the move: 2 + (4 - 2) / 2 = 3. A start value
    // read at creation would give 2 instead.
    EXPECT_NEAR(o.localPosition().x, 3, 0.1f);
    e.advanceFrames(20);
    EXPECT_EQ(o.localPosition().x, 4);
}

// One loop lasts 20 frames, so frame 30 is one and a half loops, and frame 1010 is 50 and a half.
// Completion is reported after the last loop, not after each one.
TEST(Tweens, LoopsRestartYoyoAndForever) {
    struct Case {
        int loops;
        LoopMode mode;
        int frames;
        float expectedX;
        bool completed;
    } cases[] = {
        {3, LoopMode::Restart, 30, 0.5f, false}, // middle of the second loop
        {3, LoopMode::Restart, 100, 1, true},    // ends on the target
        {2, LoopMode::Yoyo, 30, 0.5f, false},    // on the way back
        {2, LoopMode::Yoyo, 100, 0, true},       // ends back at the start
        {3, LoopMode::Yoyo, 100, 1, true},       // an odd count ends on the target
        {-1, LoopMode::Yoyo, 1010, 0.5f, false}, // never ends
    };
    for (auto c : cases) {
        Engine e;
        auto& o = e.scene().create("O");
        bool completed = false;
        e.tweens()
            .moveLocal(o, {1, 0, 0}, 1.0f / 3)
            .setEase(Ease::Linear)
            .setLoops(c.loops, c.mode)
            .onComplete([&] { completed = true; });
        e.advanceFrames(c.frames);
        // One frame moves x by 0.05, so the tolerance allows for being about one frame off.
        EXPECT_NEAR(o.localPosition().x, c.expectedX, 0.06f) << c.loops << " loops";
        EXPECT_EQ(completed, c.completed) << c.loops << " loops";
    }
}

TEST(Tweens, CurveReplacesTheEase) {
    Engine e;
    auto& o = e.scene().create("O");
    // Overshoots to 1.5 at the middle, comes back to 1.
    AnimationCurve overshoot{{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}};
    e.tweens().moveLocal(o, {2, 0, 0}, 1).setCurve(overshoot);
    e.advanceFrames(30);
    // The curve value 1.5 is applied beyond the target: 0 + 1.5 * 2 = 3.
    EXPECT_NEAR(o.localPosition().x, 3, 0.05f);
    e.advanceFrames(40);
    EXPECT_EQ(o.localPosition().x, 2);
}

TEST(Tweens, KillWhereItIsOrAtTheEnd) {
    Engine e;
    auto& a = e.scene().create("A");
    auto& b = e.scene().create("B");
    int completed = 0;
    Tween ta = e.tweens().moveLocal(a, {1, 0, 0}, 1).onComplete([&] { ++completed; });
    Tween tb = e.tweens().moveLocal(b, {1, 0, 0}, 1).onComplete([&] { ++completed; });
    e.advanceFrames(10);
    float whereA = a.localPosition().x;
    // A plain kill leaves the object where it is and skips the callback. With true, the tween
    // jumps to its target and completes, which is why just one completion is counted.
    ta.kill();
    tb.kill(true);
    e.advanceFrames(60);
    EXPECT_EQ(a.localPosition().x, whereA);
    EXPECT_EQ(b.localPosition().x, 1);
    EXPECT_EQ(completed, 1);

    // A stale handle never touches the tween that took over its slot.
    Tween fresh = e.tweens().moveLocal(a, {-1, 0, 0}, 0.5f);
    ta.kill();
    // If this reached the new tween, a ten second delay would keep it from arriving within the 40
    // frames below.
    tb.setDelay(10);
    EXPECT_TRUE(fresh.isActive());
    e.advanceFrames(40);
    EXPECT_EQ(a.localPosition().x, -1);

    e.tweens().scale(b, {3, 3, 3}, 1);
    e.tweens().rotate(b, 45, 1);
    // Killing by object returns how many tweens were ended, and the end values are in place at
    // once, without another frame.
    EXPECT_EQ(e.tweens().kill(b, true), 2);
    EXPECT_EQ(b.localScale(), (Vec3{3, 3, 3}));
    EXPECT_EQ(b.localRotation(), 45);
}

TEST(Tweens, CallbacksMayChainAndKillTweens) {
    Engine e;
    auto& o = e.scene().create("O");
    auto& other = e.scene().create("Other");
    Tween otherTween = e.tweens().scale(other, {5, 5, 5}, 2);
    std::vector<int> steps;
    e.tweens().moveLocal(o, {1, 0, 0}, 0.2f).onComplete([&] {
        steps.push_back(1);
        otherTween.kill();
        for (int i = 0; i < 40; ++i) e.tweens().value(o, 0, 1, 0.1f, [](float) {});
        e.tweens().moveLocal(o, {2, 0, 0}, 0.2f).onComplete([&] { steps.push_back(2); });
    });
    e.tweens().value(o, 0, 1, 0.1f, [&](float v) {
        // Clears all tweens from inside a running update. It fires by about frame 6, before the
        // move is due to complete at frame 12, so no completion callback runs and steps stays
        // empty.
        if (v >= 1) e.tweens().clear();
    });
    e.advanceFrames(60);
    EXPECT_EQ(steps, (std::vector<int>{}));
    e.tweens().moveLocal(o, {1, 0, 0}, 0.2f).onComplete([&] {
        steps.push_back(1);
        // The handle went stale with the clear above, so this also tries a stale kill from inside
        // a callback.
        otherTween.kill();
        // Starts a tween on the property whose tween is just completing; the new one must survive
        // that and run to its own end.
        e.tweens().moveLocal(o, {2, 0, 0}, 0.2f).onComplete([&] { steps.push_back(2); });
    });
    e.advanceFrames(60);
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(o.localPosition().x, 2);
}

TEST(Tweens, StrangeValuesDoNotBreakTweens) {
    Engine e;
    auto& o = e.scene().create("O");
    int done = 0;
    // A negative duration, like the NaN duration and delay below, must still end on the target and
    // complete once.
    e.tweens().moveLocal(o, {1, 0, 0}, -3).onComplete([&] { ++done; });
    e.tweens().scale(o, {2, 2, 2}, std::nanf("")).setDelay(std::nanf("")).onComplete([&] {
        ++done;
    });
    // Zero length with endless loops: a frame that tried to use up its time loop by loop would
    // never return.
    e.tweens().rotate(o, 10, 0).setLoops(-1);
    auto& cam = e.scene().create("Camera");
    e.tweens().shakePosition(cam, 1, {1, 1, 0}, 1 << 30, std::nanf(""));
    // Longer than the one second shake, so the camera must be back at rest despite the huge count
    // and the NaN randomness.
    e.advanceFrames(70);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(o.localPosition().x, 1);
    EXPECT_EQ(o.localScale(), (Vec3{2, 2, 2}));
    EXPECT_EQ(cam.localPosition(), (Vec3{0, 0, 0}));
}
