#include "platform/core/engine.h"
#include "platform/core/script.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace eng;

namespace {

/// Records every hook it gets, in order, into a shared journal.
struct Journal : Script {
    std::vector<std::string>* out = nullptr;
    std::string id;
    void note(const char* what) { out->push_back(id + ":" + what); }
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void fixedUpdate() override { note("fixed"); }
    void lateUpdate() override { note("late"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
};

Journal& addJournal(GameObject& o, std::vector<std::string>& out, std::string id) {
    auto& j = o.addComponent<Journal>();
    j.out = &out;
    j.id = std::move(id);
    return j;
}

int count(const std::vector<std::string>& v, const std::string& s) {
    return static_cast<int>(std::count(v.begin(), v.end(), s));
}

} // namespace

TEST(CoreFrame, LifecycleOrderAcrossFrames) {
    std::vector<std::string> log;
    Engine e;
    e.loadScene([&](Scene& s) { addJournal(s.create("A"), log, "a"); });
    EXPECT_EQ(log, (std::vector<std::string>{"a:awake", "a:enable"}));
    log.clear();
    e.frame(0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"a:start", "a:fixed", "a:update", "a:late"}));
}

TEST(CoreFrame, PhysicsStepsFollowScaledTime) {
    struct Case {
        float scale;
        int frames;
        int steps;
    } cases[] = {{1.0f, 60, 50}, {0.25f, 60, 12}, {1.0f, 1, 0}, {1.0f, 2, 1}, {0.0f, 60, 0}};
    for (auto c : cases) {
        std::vector<std::string> log;
        Engine e;
        e.loadScene([&](Scene& s) { addJournal(s.create("A"), log, "a"); });
        e.time().setTimeScale(c.scale);
        e.advanceFrames(c.frames);
        EXPECT_EQ(count(log, "a:fixed"), c.steps) << "scale " << c.scale << " frames " << c.frames;
        EXPECT_EQ(count(log, "a:update"), c.frames);
    }
    // Every 1/60 s frame runs zero or one 0.02 s step, never two.
    std::vector<std::string> log;
    Engine e;
    e.loadScene([&](Scene& s) { addJournal(s.create("A"), log, "a"); });
    for (int i = 0; i < 120; ++i) {
        log.clear();
        e.frame(1.0 / 60);
        EXPECT_LE(count(log, "a:fixed"), 1);
    }
}

namespace {

/// Does what it is told once, in its next update.
struct Switcher : Script {
    std::function<void()> act;
    void update() override {
        if (act) std::exchange(act, nullptr)();
    }
};

} // namespace

TEST(CoreFrame, ScriptsSwitchedDuringAPassAreSeenAsTheyAreWhenItGetsToThem) {
    // The scripts are made in the order before, switcher, after; the switcher's update changes
    // one of the others in the middle of the update pass.
    struct Case {
        const char* what;
        std::function<void(Journal&, Journal&)> prepare, act; // (before, after)
        int beforeUpdates, afterUpdates;                      // in that frame
    };
    auto none = [](Journal&, Journal&) {};
    const Case cases[] = {
        {"later one switched off", none, [](Journal&, Journal& a) { a.setEnabled(false); }, 1, 0},
        {"later one switched on", [](Journal&, Journal& a) { a.setEnabled(false); },
         [](Journal&, Journal& a) { a.setEnabled(true); }, 1, 1},
        {"later one's object switched off", none,
         [](Journal&, Journal& a) { a.gameObject().setActive(false); }, 1, 0},
        {"earlier one switched off", none, [](Journal& b, Journal&) { b.setEnabled(false); }, 1, 1},
        {"earlier one switched on", [](Journal& b, Journal&) { b.setEnabled(false); },
         [](Journal& b, Journal&) { b.setEnabled(true); }, 0, 1},
    };
    for (const Case& c : cases) {
        std::vector<std::string> log;
        Engine e;
        Journal *before = nullptr, *after = nullptr;
        Switcher* switcher = nullptr;
        e.loadScene([&](Scene& s) {
            before = &addJournal(s.create("B"), log, "before");
            switcher = &s.create("S").addComponent<Switcher>();
            after = &addJournal(s.create("A"), log, "after");
        });
        e.frame(1.0 / 60); // everyone starts
        c.prepare(*before, *after);
        e.frame(1.0 / 60);
        log.clear();
        switcher->act = [&] { c.act(*before, *after); };
        e.frame(1.0 / 60);
        EXPECT_EQ(count(log, "before:update"), c.beforeUpdates) << c.what;
        EXPECT_EQ(count(log, "after:update"), c.afterUpdates) << c.what;
        // A script made on the way starts in the next frame and takes part from then on.
        switcher->act = [&] {
            GameObject& made = e.scene().create("N");
            made.setActive(false); // woken once its journal has somewhere to write
            addJournal(made, log, "new");
            made.setActive(true);
        };
        log.clear();
        e.frame(1.0 / 60);
        EXPECT_EQ(count(log, "new:update"), 0) << c.what;
        e.advanceFrames(2);
        EXPECT_EQ(count(log, "new:start"), 1) << c.what;
        EXPECT_EQ(count(log, "new:update"), 2) << c.what;
    }
}

TEST(CoreFrame, LongFrameIsCappedAtAThirdOfASecond) {
    Engine e;
    e.frame(5.0);
    EXPECT_NEAR(e.time().time(), 1.0 / 3.0, 1e-6);
}

TEST(CoreObjects, InactiveObjectsGetNoCallsAndWakeWhenActivated) {
    std::vector<std::string> log;
    Engine e;
    GameObject* child = nullptr;
    e.loadScene([&](Scene& s) {
        auto& parent = s.create("P");
        parent.setActive(false);
        child = &s.create("C", &parent);
        addJournal(*child, log, "c");
    });
    e.advanceFrames(3);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    child->parent()->setActive(true);
    e.advanceFrames(1);
    EXPECT_EQ(log.front(), "c:awake");
    EXPECT_EQ(count(log, "c:start"), 1);
    child->parent()->setActive(false);
    EXPECT_EQ(log.back(), "c:disable");
}

TEST(CoreObjects, FindSeesActiveOnlyChildSeesAll) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& panel = s.create("Panel");
        auto& b = s.create("Button", &panel);
        b.setTag("knob");
        auto& hidden = s.create("Hidden", &panel);
        hidden.setActive(false);
        s.create("Deep", &hidden).setTag("knob");
    });
    Scene& s = e.scene();
    ASSERT_NE(s.find("Button"), nullptr);
    EXPECT_EQ(s.find("Panel/Button"), s.find("Button"));
    EXPECT_EQ(s.find("Hidden"), nullptr);
    EXPECT_EQ(s.find("Deep"), nullptr);
    GameObject* panel = s.find("Panel");
    ASSERT_NE(panel->findChild("Hidden/Deep"), nullptr);
    EXPECT_EQ(panel->findChild("Nope"), nullptr);
    EXPECT_EQ(panel->findChild("Deep"), nullptr) << "a bare name is a direct child";
    EXPECT_EQ(panel->findDescendant("Deep"), panel->findChild("Hidden/Deep"));
    EXPECT_EQ(panel->findDescendant("Nope"), nullptr);
    std::vector<GameObject*> tagged;
    s.findAllWithTag("knob", tagged);
    EXPECT_EQ(tagged.size(), 1u);
    EXPECT_EQ(s.findWithTag("knob")->name(), "Button");
}

TEST(CoreObjects, FindTakesTheFirstNamesakeInHierarchyOrder) {
    Engine e;
    e.loadScene([](Scene& s) {
        s.create("X").setName("Off"); // renamed away before anything is found
        auto& a = s.create("A");
        auto& inner = s.create("Inner", &a);
        s.create("X", &inner).setTag("deep");
        s.create("X", &a).setTag("shallow");
        s.create("X").setTag("root");
    });
    Scene& s = e.scene();
    GameObject* deep = s.findWithTag("deep");
    GameObject* shallow = s.findWithTag("shallow");
    GameObject* root = s.findWithTag("root");
    struct Step {
        std::function<void()> change;
        GameObject* found;
    };
    const Step steps[] = {
        {[] {}, deep}, // first in hierarchy order, though deeper than the next one
        {[&] { s.find("Inner")->setActive(false); }, shallow},
        {[&] { shallow->setName("Y"); }, root},
        {[&] { s.find("Off")->setName("X"); }, s.findRoot("Off")},
        {[&] { s.destroy(s.find("X")); }, root},
        {[&] { s.findRoot("A")->findChild("Inner")->setActive(true); }, deep},
        {[&] { deep->setParent(nullptr); }, root}, // now the last root
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].change();
        EXPECT_EQ(s.find("X"), steps[i].found);
    }
    e.advanceFrames(1);
    EXPECT_EQ(s.find("X"), root) << "the destroyed one is gone for good";
}

TEST(CoreObjects, DestroyedReferencesReadAsNone) {
    std::vector<std::string> log;
    Engine e;
    e.loadScene([&](Scene& s) { addJournal(s.create("Car"), log, "car"); });
    Ref<GameObject> car = e.scene().find("Car");
    Ref<Journal> script = car->getComponent<Journal>();
    e.scene().destroy(car.get());
    EXPECT_TRUE(car) << "destruction waits for the end of the frame";
    EXPECT_EQ(e.scene().find("Car"), nullptr) << "but a doomed object is no longer found";
    e.frame(1.0 / 60);
    EXPECT_FALSE(car);
    EXPECT_FALSE(script);
    EXPECT_EQ(count(log, "car:destroy"), 1);
    EXPECT_EQ(e.scene().rootCount(), 0u);
}

TEST(CoreObjects, DelayedDestroyFollowsGameTime) {
    Engine e;
    e.loadScene([](Scene& s) { s.create("Spark"); });
    Ref<GameObject> spark = e.scene().find("Spark");
    e.scene().destroy(spark.get(), 0.5f);
    e.advanceFrames(29);
    EXPECT_TRUE(spark);
    e.advanceFrames(2);
    EXPECT_FALSE(spark);
}

TEST(CoreObjects, ParentAndChildDestroyedTogether) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& p = s.create("P");
        s.create("C", &p);
    });
    GameObject* p = e.scene().find("P");
    e.scene().destroy(p->child(0));
    e.scene().destroy(p);
    e.frame(1.0 / 60);
    EXPECT_EQ(e.scene().rootCount(), 0u);
}

namespace {
struct Holder : Script {
    Ref<GameObject> wheel;  // inside the template
    Ref<GameObject> ground; // outside it
    Ref<Holder> self;
};
} // namespace

TEST(CoreObjects, InstantiateRemapsInnerReferences) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& ground = s.create("Ground");
        auto& tmpl = s.create("CarTemplate");
        auto& wheel = s.create("Wheel", &tmpl);
        wheel.setLocalPosition({1, 0, 0});
        auto& h = tmpl.addComponent<Holder>();
        h.wheel = &wheel;
        h.ground = &ground;
        h.self = &h;
        tmpl.setActive(false);
    });
    GameObject* tmpl = e.scene().findRoot("CarTemplate");
    GameObject& copy = e.scene().instantiate(*tmpl, {5, 2, 0}, 90);
    auto* h = copy.getComponent<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(copy.activeInHierarchy());
    EXPECT_EQ(h->wheel.get(), copy.findChild("Wheel"));
    EXPECT_EQ(h->ground.get(), e.scene().find("Ground"));
    EXPECT_EQ(h->self.get(), h);
    Vec3 wheelPos = copy.findChild("Wheel")->position();
    EXPECT_NEAR(wheelPos.x, 5, 1e-5);
    EXPECT_NEAR(wheelPos.y, 3, 1e-5);
    EXPECT_EQ(tmpl->getComponent<Holder>()->wheel.get(), tmpl->findChild("Wheel"));
}

TEST(CoreTransform, HierarchyPositionRotationAndMirror) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& p = s.create("P");
        p.setLocalPosition({10, 0, 0});
        p.setLocalScale({-2, 1, 1});
        auto& c = s.create("C", &p);
        c.setLocalPosition({1, 1, 0});
        c.setLocalRotation(30);
    });
    GameObject* c = e.scene().find("C");
    EXPECT_NEAR(c->position().x, 8, 1e-5); // mirrored and doubled
    EXPECT_NEAR(c->position().y, 1, 1e-5);
    EXPECT_NEAR(c->rotation(), -30, 1e-4);
    EXPECT_NEAR(c->lossyScale().x, -2, 1e-6);
    c->setPosition({0, 0, 0});
    EXPECT_NEAR(c->localPosition().x, 5, 1e-5);
    c->setRotation(45);
    EXPECT_NEAR(c->rotation(), 45, 1e-4);
}

TEST(CoreTransform, WorldPoseFollowsEveryChangeAbove) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& g = s.create("G");
        auto& p = s.create("P", &g);
        p.setLocalPosition({2, 0, 1});
        s.create("C", &p).setLocalPosition({1, 0, 1});
        s.create("Q").setLocalPosition({0, 10, 0});
    });
    Scene& s = e.scene();
    GameObject* g = s.find("G");
    GameObject* c = s.find("C");
    struct Step {
        std::function<void()> change;
        Vec3 position;
        float rotation;
    };
    const Step steps[] = {
        {[] {}, {3, 0, 2}, 0},
        {[&] {
             g->setLocalPosition({0, 5, 0});
         },
         {3, 5, 2},
         0},
        {[&] { g->setLocalRotation(90); }, {0, 8, 2}, 90},
        {[&] {
             g->setLocalScale({-1, 1, 1});
         },
         {0, 2, 2},
         90}, // mirrored, then turned
        {[&] { s.find("P")->setParent(s.find("Q"), false); }, {3, 10, 2}, 0},
        {[&] {
             s.find("Q")->setWorldPoseFromPhysics({1, 1}, 180);
         },
         {-2, 1, 2},
         180},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].change();
        EXPECT_NEAR(c->position().x, steps[i].position.x, 1e-5);
        EXPECT_NEAR(c->position().y, steps[i].position.y, 1e-5);
        EXPECT_NEAR(c->position().z, steps[i].position.z, 1e-6);
        EXPECT_NEAR(c->rotation(), steps[i].rotation, 1e-4);
        EXPECT_NEAR(c->transformPoint({1, 0}).x - c->position().x,
                    std::cos(steps[i].rotation * kDegToRad) * c->lossyScale().x, 1e-5);
    }
}

// ---- Routines ----------------------------------------------------------------------------

namespace {

struct Timeline : Script {
    std::vector<std::string> marks;
    int restarts = 0;

    void mark(const std::string& m) {
        marks.push_back(m + "@" + std::to_string(static_cast<int>(time().frameCount())));
    }
    Routine waits() {
        mark("begin");
        co_await waitSeconds(0.1);
        mark("after0.1");
        co_await nextFrame();
        mark("next");
        co_await waitRealSeconds(0.5);
        mark("real0.5");
    }
    Routine endless() {
        for (;;) {
            co_await waitSeconds(0.2);
            mark("tick");
        }
    }
    Routine selfRestart() {
        co_await waitSeconds(0.1);
        mark("again");
        if (++restarts < 3) startRoutine("selfRestart", selfRestart());
    }
    Routine stopsItself() {
        mark("before");
        stopRoutines("stopsItself");
        co_await nextFrame();
        mark("never");
    }
    Routine eof() {
        co_await endOfFrame();
        mark("eof");
    }
};

Timeline& timeline(Engine& e) {
    e.loadScene([](Scene& s) { s.create("T").addComponent<Timeline>(); });
    return *e.scene().find("T")->getComponent<Timeline>();
}

} // namespace

TEST(CoreRoutines, StartRunsToFirstWaitThenWaitsInGameTime) {
    Engine e;
    Timeline& t = timeline(e);
    e.frame(1.0 / 60); // frame 0 done
    t.startRoutine("waits", t.waits());
    EXPECT_EQ(t.marks, (std::vector<std::string>{"begin@1"}));
    e.advanceFrames(6); // frames 1..6: 0.1 s passes at frame 6
    EXPECT_EQ(t.marks.back(), "after0.1@6");
    e.advanceFrames(1);
    EXPECT_EQ(t.marks.back(), "next@7");
    e.time().setTimeScale(0); // real-time waits ignore the time scale
    e.advanceFrames(30);
    EXPECT_EQ(t.marks.back(), "real0.5@37");
}

TEST(CoreRoutines, GameTimeWaitsStretchInSlowMotion) {
    Engine e;
    Timeline& t = timeline(e);
    e.time().setTimeScale(0.25f);
    t.startRoutine("endless", t.endless());
    e.advanceFrames(47);
    EXPECT_TRUE(t.marks.empty());
    e.advanceFrames(1); // 48 frames * 1/60 * 0.25 = 0.2 s
    EXPECT_EQ(t.marks.size(), 1u);
}

TEST(CoreRoutines, StopByNameMidWaitEndsEveryCopy) {
    Engine e;
    Timeline& t = timeline(e);
    t.startRoutine("endless", t.endless());
    t.startRoutine("endless", t.endless());
    e.advanceFrames(13);
    EXPECT_EQ(t.marks.size(), 2u);
    t.stopRoutines("endless");
    EXPECT_FALSE(t.isRoutineRunning("endless"));
    e.advanceFrames(60);
    EXPECT_EQ(t.marks.size(), 2u);
}

TEST(CoreRoutines, DeactivateEndsRoutinesAndTheyStayEnded) {
    Engine e;
    Timeline& t = timeline(e);
    t.startRoutine("endless", t.endless());
    t.gameObject().setActive(false);
    t.gameObject().setActive(true);
    e.advanceFrames(60);
    EXPECT_TRUE(t.marks.empty());
    t.gameObject().setActive(false);
    t.startRoutine("endless", t.endless()); // refused on an inactive object
    EXPECT_TRUE(e.log().contains("inactive"));
}

TEST(CoreRoutines, SelfRestartAndSelfStop) {
    Engine e;
    Timeline& t = timeline(e);
    t.startRoutine("selfRestart", t.selfRestart());
    e.advanceFrames(60);
    EXPECT_EQ(t.restarts, 3);
    EXPECT_FALSE(t.isRoutineRunning("selfRestart"));
    t.marks.clear();
    t.startRoutine("stopsItself", t.stopsItself());
    e.advanceFrames(5);
    EXPECT_EQ(t.marks.size(), 1u) << "a stopped routine never runs another line";
}

TEST(CoreRoutines, EndOfFrameRunsInTheSameFrame) {
    Engine e;
    Timeline& t = timeline(e);
    t.startRoutine("eof", t.eof());
    e.frame(1.0 / 60);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"eof@0"}));
}

TEST(CoreRoutines, EndOfFrameWaitsOutADisabledScript) {
    Engine e;
    Timeline& t = timeline(e);
    t.startRoutine("eof", t.eof());
    t.setEnabled(false);
    e.advanceFrames(3);
    EXPECT_TRUE(t.marks.empty());
    t.setEnabled(true);
    e.frame(1.0 / 60);
    EXPECT_EQ(t.marks, (std::vector<std::string>{"eof@3"}));
}

TEST(CoreRoutines, DestroyEndsRoutines) {
    Engine e;
    Timeline& t = timeline(e);
    t.startRoutine("endless", t.endless());
    e.scene().destroy(&t.gameObject());
    e.advanceFrames(60); // a resumed routine of a freed script would crash under ASan
    EXPECT_EQ(e.scene().rootCount(), 0u);
}

TEST(CoreRandom, SeedReplays) {
    Random a(42), b(42);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

TEST(CoreLog, KeepsTheMostRecentLinesInOrder) {
    Log log;
    const size_t total = Log::kKeep + 88;
    for (size_t i = 0; i < total; ++i)
        log.line("a line long enough to need its own room " + std::to_string(i));
    ASSERT_EQ(log.recent().size(), Log::kKeep);
    size_t expected = total - Log::kKeep;
    for (const std::string& line : log.recent())
        EXPECT_EQ(line, "a line long enough to need its own room " + std::to_string(expected++));
    EXPECT_TRUE(log.contains("room " + std::to_string(total - 1)));
    EXPECT_FALSE(log.contains("room 87"));
    log.clearRecent();
    EXPECT_TRUE(log.recent().empty());
    log.line("after");
    log.line("and again");
    EXPECT_EQ(std::vector<std::string>(log.recent().begin(), log.recent().end()),
              (std::vector<std::string>{"after", "and again"}));
}
