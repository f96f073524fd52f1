// A destroyed copy of a template is kept and becomes its next copy: in the same memory, but
// in every way a fresh copy would be (settings, name, children, script order, references).

#include "platform/core/engine.h"
#include "platform/core/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 60;

/// Journals its hooks and carries state a life changes.
struct Pickup : Script {
    // Not owned. Copies take the pointer along, so the template's copies all write to the one log;
    // it must be set before a hook runs, as note() uses it unchecked.
    std::vector<std::string>* out = nullptr;
    std::string id;
    // The first name is too long for the usual in-place string buffers, so resetting this field
    // involves heap memory.
    std::vector<std::string> frames{"frame_0_of_a_long_picture_name", "frame_1"};
    Ref<GameObject> picture; // inside the template
    Ref<GameObject> ground;  // outside it
    int touches = 0;
    void note(const char* what) { out->push_back(id + ":" + what); }
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update() override { note("update"); }
    void onDestroy() override { note("destroy"); }
};

// The log is declared before the engine and so is destroyed after it, leaving the scripts' out
// pointer valid while the engine goes down.
struct Scene3 {
    std::vector<std::string> log;
    Engine e;
    GameObject* original = nullptr;

    Scene3() {
        e.loadScene([&](Scene& s) {
            auto& ground = s.create("Ground");
            auto& t = s.create("Pickup");
            auto& picture = s.create("Picture", &t);
            auto& p = t.addComponent<Pickup>();
            p.out = &log;
            p.id = "pickup";
            p.picture = &picture;
            p.ground = &ground;
            // With the template inactive, the log holds only the hooks of its copies; they share
            // its "pickup" id and could not be told apart from it.
            t.setActive(false);
            original = &t;
        });
    }
    GameObject& spawn() { return e.scene().instantiate(*original, {3, 4, 0}, 90); }
};

} // namespace

TEST(CoreRecycling, ADestroyedCopyComesBackAsAFreshCopy) {
    Scene3 s;
    GameObject& first = s.spawn();
    auto* p = first.getComponent<Pickup>();
    Ref<GameObject> oldCopy = &first;
    Ref<Pickup> oldScript = p;
    s.e.frame(kFrame);
    // A life changes everything it can.
    p->touches = 7;
    p->frames = {"x"};
    p->id = "changed";
    first.setName("Renamed");
    first.setLocalScale({2, 2, 1});
    s.e.scene().create("Added", &first);
    s.e.scene().destroy(&first);
    s.e.frame(kFrame);
    EXPECT_FALSE(oldCopy);
    EXPECT_FALSE(oldScript);
    // Drops the first life's entries, so the last check sees the second life alone.
    s.log.clear();

    GameObject& again = s.spawn();
    EXPECT_EQ(&again, &first) << "the kept copy's memory is used again";
    EXPECT_FALSE(oldCopy) << "references to its earlier life still read as none";
    EXPECT_FALSE(oldScript);
    auto* q = again.getComponent<Pickup>();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->touches, 0);
    EXPECT_EQ(q->frames, s.original->getComponent<Pickup>()->frames);
    EXPECT_EQ(again.name(), "Pickup");
    EXPECT_EQ(again.localScale(), (Vec3{1, 1, 1}));
    EXPECT_EQ(again.position(), (Vec3{3, 4, 0}));
    ASSERT_EQ(again.childCount(), 1u) << "the child added in its last life is gone";
    // A reference into the template must point at the copy's own child, while one to an object
    // outside it stays on that shared object.
    EXPECT_EQ(q->picture.get(), again.child(0));
    EXPECT_EQ(q->ground.get(), s.e.scene().find("Ground"));
    // The inactive template has the same name, yet the lookup must give the copy.
    EXPECT_EQ(s.e.scene().find("Pickup"), &again);
    EXPECT_EQ(s.e.scene().find("Added"), nullptr);
    s.e.frame(kFrame);
    // A reused copy goes through awake and start again instead of carrying on with update.
    EXPECT_EQ(s.log, (std::vector<std::string>{"pickup:awake", "pickup:start", "pickup:update"}));
}

TEST(CoreRecycling, AKeptCopyRunsWhereAFreshOneWould) {
    Scene3 s;
    // Leaves one kept copy behind for the spawn further down.
    s.e.scene().destroy(&s.spawn());
    s.e.frame(kFrame);
    // Created after the first copy: a fresh second copy runs after it, and so must a kept one.
    GameObject& lateObject = s.e.scene().create("Late");
    // Kept inactive until out is set, since an awake before that would write through a null
    // pointer.
    lateObject.setActive(false);
    auto& late = lateObject.addComponent<Pickup>();
    late.out = &s.log;
    late.id = "late";
    lateObject.setActive(true);
    s.spawn();
    s.e.frame(kFrame);
    // Removes the awake and start entries, leaving one frame of updates to compare.
    s.log.clear();
    s.e.frame(kFrame);
    EXPECT_EQ(s.log, (std::vector<std::string>{"late:update", "pickup:update"}));
}

TEST(CoreRecycling, SparesMadeAheadStayOutOfTheSceneUntilSpawned) {
    Scene3 s;
    Scene& scene = s.e.scene();
    const size_t roots = scene.rootCount(), scripts = scene.scriptCount();
    scene.keepSpares(*s.original, 2);
    EXPECT_EQ(scene.rootCount(), roots);
    EXPECT_EQ(scene.scriptCount(), scripts);
    EXPECT_TRUE(s.log.empty()) << "a spare wakes only when it is spawned";
    GameObject& a = s.spawn();
    GameObject& b = s.spawn();
    EXPECT_NE(&a, &b);
    // Only the two copies count as roots; their pictures hang below them.
    EXPECT_EQ(scene.rootCount(), roots + 2);
    EXPECT_EQ(a.getComponent<Pickup>()->picture.get(), a.child(0));
    EXPECT_EQ(b.getComponent<Pickup>()->picture.get(), b.child(0));
    s.e.frame(kFrame);
    // Both copies log under the same id, so two entries mean one start each.
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "pickup:start"), 2);
}

TEST(CoreRecycling, ASpareOfAChangedTemplateIsNotUsed) {
    Scene3 s;
    GameObject& first = s.spawn();
    s.e.scene().destroy(&first);
    s.e.frame(kFrame);
    struct Glow : Script {};
    // The copy kept above was made without this component, so handing it out now would give an
    // outdated object.
    s.original->addComponent<Glow>();
    GameObject& again = s.spawn();
    EXPECT_NE(again.getComponent<Glow>(), nullptr) << "a copy of the template as it is now";
    EXPECT_NE(again.getComponent<Pickup>(), nullptr);
}
