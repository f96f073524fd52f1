/*
 * Checks the 2D physics end to end: contact hooks, layer filtering, bodies, colliders, joints, ray
 * and overlap queries, and scene reload. A typical test builds a small scene in the loadScene
 * callback, advances the engine frame by frame through steps(), and compares positions or hook
 * counts with values worked out by hand from gravity and the shapes' sizes. Contacts is the probe
 * that turns engine callbacks into numbers, and it can run a test's own code from inside a hook.
 * Settings that must hold from the first step, such as gravity or the layer matrix, are made
 * before the scene is loaded.
 */
#include "platform/core/engine.h"
#include "platform/core/script.h"
#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/tweens/tweens.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

constexpr double kStep = 0.02; // one frame of this length runs exactly one physics step

/// Counts the contact hooks it gets and keeps the first collision it was told about.
struct Contacts : Script {
    int enters = 0, stays = 0, exits = 0;
    int triggerEnters = 0, triggerStays = 0, triggerExits = 0;
    // A copy taken at the first entry, so tests can read the impact data many steps after the hook
    // has returned.
    Collision2D first;
    // Overwritten by each entry, unlike first, so it belongs to the latest contact. Subtracting it
    // from the current step count gives the number of steps since that entry.
    std::uint64_t enterStep = 0;
    // Optional; an empty function is skipped. Tests use these two to destroy objects or switch
    // bodies while the engine is still delivering the contact.
    std::function<void(const Collision2D&)> whenEntered;
    std::function<void(const Collision2D&)> whenStaying;

    // The count, the copy and the step are stored before whenEntered runs, because that callback
    // may destroy an object or end the contact and the numbers must already be right by then.
    void onCollisionEnter(const Collision2D& c) override {
        if (++enters == 1) first = c;
        enterStep = physics().stepCount();
        if (whenEntered) whenEntered(c);
    }
    void onCollisionStay(const Collision2D& c) override {
        ++stays;
        if (whenStaying) whenStaying(c);
    }
    void onCollisionExit(const Collision2D&) override { ++exits; }
    void onTriggerEnter(Collider2D&) override { ++triggerEnters; }
    void onTriggerStay(Collider2D&) override { ++triggerStays; }
    void onTriggerExit(Collider2D&) override { ++triggerExits; }
};

// Goes through whole engine frames rather than calling physics directly, so scripts, tweens and
// the copying of body positions to objects run as well. Fifty steps are one second.
void steps(Engine& e, int n) {
    e.advanceFrames(n, kStep);
}

// The box is 1 high and centred at y = -0.5, which puts its top at exactly y = 0. Resting heights
// can then be read off directly: a unit box settles at 0.5. It gets no Rigidbody2D, so it counts
// as static ground.
GameObject& makeGround(Scene& s, float width = 20) {
    auto& g = s.create("Ground");
    g.setPosition({0, -0.5f, 0});
    g.addComponent<BoxCollider2D>().setSize({width, 1});
    return g;
}

// The position is set before the body is added, and at is the centre of the box, not its bottom
// edge.
GameObject& makeBox(Scene& s, const char* name, Vec2 at, Vec2 size = {1, 1}) {
    auto& o = s.create(name);
    o.setPosition({at.x, at.y, 0});
    o.addComponent<Rigidbody2D>();
    o.addComponent<BoxCollider2D>().setSize(size);
    return o;
}

GameObject& makeBall(Scene& s, const char* name, Vec2 at, float radius) {
    auto& o = s.create(name);
    o.setPosition({at.x, at.y, 0});
    o.addComponent<Rigidbody2D>();
    o.addComponent<CircleCollider2D>().setRadius(radius);
    return o;
}

/// A box resting on the ground, both sides counting their contacts.
struct RestingBox {
    // The engine owns the scene, so the two pointers below are good only while this struct lives
    // and their objects have not been destroyed.
    Engine e;
    Contacts* box = nullptr;
    Contacts* ground = nullptr;

    // The box starts at 0.55 with its bottom 0.05 above the ground and needs about 0.1 s, or five
    // steps, to land. The default 25 steps leave it settled with one entry counted. Pass 0 to
    // install hooks before the first contact happens.
    explicit RestingBox(int settleSteps = 25) {
        e.loadScene([&](Scene& s) {
            ground = &makeGround(s).addComponent<Contacts>();
            // Contacts goes on after the collider and body, and only its address is kept;
            // boxObject() and body() find the rest through it.
            box = &makeBox(s, "Box", {0, 0.55f}).addComponent<Contacts>();
        });
        steps(e, settleSteps);
    }
    GameObject& boxObject() { return box->gameObject(); }
    Rigidbody2D& body() { return *boxObject().getComponent<Rigidbody2D>(); }
};

} // namespace

// ---- contacts -------------------------------------------------------------------------------

TEST(PhysicsContacts, RestingBoxEntersOnceStaysEveryStepAndExitsOnce) {
    RestingBox t;
    ASSERT_EQ(t.box->enters, 1);
    ASSERT_EQ(t.ground->enters, 1);
    // The entry step itself gives no stay. If the box entered in step 6 and the count is now 25,
    // 19 stays are expected.
    std::uint64_t touchingSteps = t.e.physics().stepCount() - t.box->enterStep;
    EXPECT_EQ(t.box->stays, static_cast<int>(touchingSteps)) << "one stay per step, not on entry";
    EXPECT_EQ(t.ground->stays, t.box->stays);
    EXPECT_EQ(t.box->exits, 0);

    t.boxObject().setPosition({0, 5, 0}); // lifted away
    steps(t.e, 1);
    EXPECT_EQ(t.box->exits, 1);
    EXPECT_EQ(t.ground->exits, 1);
    // Five steps of falling from y = 5 cover only a few centimetres, so the box cannot land again
    // and both counts must stand still.
    int stays = t.box->stays;
    steps(t.e, 5);
    EXPECT_EQ(t.box->exits, 1);
    EXPECT_EQ(t.box->stays, stays);
}

// Both sides get their own view of one contact: the normal and the relative velocity change sign,
// and the collider and other collider swap places. The data comes from the first entry, so the
// velocity is that of the impact and not of the resting box.
TEST(PhysicsContacts, NormalsPointTowardsTheReceiverAndNameTheOtherSide) {
    RestingBox t;
    const Collision2D& onBox = t.box->first;
    const Collision2D& onGround = t.ground->first;
    EXPECT_EQ(onBox.gameObject, t.e.scene().find("Ground"));
    // The ground has a collider but no body, so there is no rigidbody to report even though the
    // game object is known.
    EXPECT_EQ(onBox.rigidbody, nullptr);
    EXPECT_EQ(onGround.rigidbody, &t.body());
    EXPECT_EQ(onGround.otherCollider, onBox.collider);
    // A flat box face on flat ground touches at its two bottom corners. The counts are asserted,
    // not just expected, because the loop below reads both entries.
    ASSERT_EQ(onBox.contactCount, 2);
    ASSERT_EQ(onGround.contactCount, 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(onBox.contacts[i].normal.y, 1, 1e-4);
        EXPECT_NEAR(onGround.contacts[i].normal.y, -1, 1e-4);
        EXPECT_NEAR(onBox.contacts[i].point.y, 0, 0.05);
    }
    // Relative velocity is the other side's minus the receiver's: with the ground at 0 and the box
    // at -1, the box sees 0 - (-1) = +1 and the ground sees -1.
    EXPECT_GT(onBox.relativeVelocity.y, 0) << "the ground rises towards a falling box";
    EXPECT_LT(onGround.relativeVelocity.y, 0);
}

// The collider sits on a child without a body of its own, so it belongs to the parent's body. An
// entry must reach the scripts on both objects, while the ground is told the child as game object
// and the parent's body as rigidbody.
TEST(PhysicsContacts, ChildColliderReportsToItsOwnAndTheBodysObject) {
    Engine e;
    Contacts *car = nullptr, *bumper = nullptr, *ground = nullptr;
    e.loadScene([&](Scene& s) {
        ground = &makeGround(s).addComponent<Contacts>();
        auto& body = s.create("Car");
        body.setPosition({0, 1, 0});
        body.addComponent<Rigidbody2D>();
        car = &body.addComponent<Contacts>();
        auto& part = s.create("Bumper", &body);
        part.setLocalPosition({0, -0.5f, 0});
        // The part is centred 0.5 below the car and is 0.2 high, so its underside is 0.5 + 0.1 =
        // 0.6 below the car. That is the resting height checked at the end.
        part.addComponent<BoxCollider2D>().setSize({1, 0.2f});
        bumper = &part.addComponent<Contacts>();
    });
    steps(e, 50);
    EXPECT_EQ(car->enters, 1);
    EXPECT_EQ(bumper->enters, 1);
    EXPECT_EQ(ground->first.gameObject, &bumper->gameObject());
    EXPECT_EQ(ground->first.rigidbody, car->gameObject().getComponent<Rigidbody2D>());
    EXPECT_NEAR(car->gameObject().position().y, 0.6f, 0.03) << "the bumper carries the car";
}

// The area spans y = 4 to 6 and the ball of radius 0.25 starts at 8. It touches the area after
// falling 1.75, at about 0.6 s, and is clear after 4.25, at about 0.93 s. The steps in between
// supply the stays, and 100 steps carry it far below 0.
TEST(PhysicsContacts, TriggerIsEnteredAndLeft) {
    Engine e;
    Contacts *area = nullptr, *ball = nullptr;
    e.loadScene([&](Scene& s) {
        auto& goal = s.create("Area");
        goal.setPosition({0, 5, 0});
        auto& box = goal.addComponent<BoxCollider2D>();
        box.setSize({2, 2});
        box.setTrigger(true);
        area = &goal.addComponent<Contacts>();
        ball = &makeBall(s, "Ball", {0, 8}, 0.25f).addComponent<Contacts>();
    });
    steps(e, 100);
    for (Contacts* c : {area, ball}) {
        EXPECT_EQ(c->triggerEnters, 1);
        EXPECT_EQ(c->triggerExits, 1);
        EXPECT_GT(c->triggerStays, 0);
        EXPECT_EQ(c->enters, 0) << "a trigger pushes nothing and is no collision";
    }
    EXPECT_LT(ball->gameObject().position().y, 0);
}

// Runs the four ways in which a hook can pull away one side of the contact being reported. In each
// case the side that remains must hear exactly one exit, and the simulation must go on.
TEST(PhysicsContacts, DestroyedObjectMidContactGivesNoCrash) {
    enum class Doom { OtherOnEnter, OtherOnStay, SelfOnStay, OtherOffOnEnter };
    for (Doom doom :
         {Doom::OtherOnEnter, Doom::OtherOnStay, Doom::SelfOnStay, Doom::OtherOffOnEnter}) {
        // Zero settle steps, because the hook has to be in place before the very first entry.
        RestingBox t(0);
        Scene& scene = t.e.scene();
        switch (doom) {
        case Doom::OtherOnEnter:
        case Doom::OtherOffOnEnter:
            t.box->whenEntered = [&, doom](const Collision2D& c) {
                if (doom == Doom::OtherOnEnter)
                    scene.destroy(c.gameObject);
                else
                    c.gameObject->setActive(false);
            };
            break;
        case Doom::OtherOnStay:
            t.box->whenStaying = [&](const Collision2D& c) { scene.destroy(c.gameObject); };
            break;
        case Doom::SelfOnStay:
            t.box->whenStaying = [&](const Collision2D&) { scene.destroy(&t.boxObject()); };
            break;
        }
        // A Ref turns false once its target is destroyed, whereas the raw t.box would dangle. In
        // the SelfOnStay case this is the only valid way to ask about the box afterwards.
        Ref<Contacts> box = t.box;
        // The box lands after about 0.1 s and loses its support then or a step later, leaving
        // roughly 0.7 s of free fall. That is over 2 units, well past the -1 tested below.
        steps(t.e, 40);
        if (doom == Doom::SelfOnStay) {
            EXPECT_FALSE(box);
            EXPECT_EQ(t.ground->exits, 1) << "the ground hears the box leave";
        } else {
            EXPECT_EQ(box->exits, 1) << static_cast<int>(doom);
            EXPECT_LT(box->gameObject().position().y, -1) << "nothing holds the box up";
        }
    }
}

// ---- layers ---------------------------------------------------------------------------------

TEST(PhysicsLayers, MatrixDecidesWhichPairsCollide) {
    // Besides the plain cases, the table blocks a layer against itself (8, 8) and blocks 8 against
    // 9 while the ground is on 10, which must still collide: a block affects only the pair it
    // names.
    struct Case {
        int boxLayer, groundLayer;
        bool blocked;
        bool collides;
    } cases[] = {{0, 0, false, true},
                 {8, 9, true, false},
                 {8, 9, false, true},
                 {8, 8, true, false},
                 {8, 10, true, true}};
    for (auto c : cases) {
        Engine e;
        // Set before the scene is loaded, so the pair is filtered from its first step on.
        if (c.blocked) e.physics().setLayerCollision(8, c.boxLayer == c.groundLayer ? 8 : 9, false);
        Contacts* box = nullptr;
        e.loadScene([&](Scene& s) {
            makeGround(s).setLayer(c.groundLayer);
            auto& o = makeBox(s, "Box", {0, 1});
            o.setLayer(c.boxLayer);
            box = &o.addComponent<Contacts>();
        });
        steps(e, 50);
        EXPECT_EQ(e.physics().layersCollide(c.boxLayer, c.groundLayer), c.collides);
        EXPECT_EQ(box->enters, c.collides ? 1 : 0) << c.boxLayer << "/" << c.groundLayer;
        // Without a collision the box falls freely for one second, from 1 to about -3.9, so the
        // sign of y tells the two outcomes apart.
        EXPECT_EQ(box->gameObject().position().y > 0, c.collides);
    }
}

TEST(PhysicsLayers, LayerChangeRefiltersAtOnce) {
    RestingBox t;
    // Box and ground are both on layer 0 here, so blocking 5 against 0 leaves the present contact
    // alone until the box changes its layer.
    t.e.physics().setLayerCollision(5, 0, false);
    steps(t.e, 2); // the matrix change itself refilters; that is not what is tested here
    ASSERT_EQ(t.box->exits, 0);
    t.boxObject().setLayer(5);
    steps(t.e, 1);
    EXPECT_EQ(t.box->exits, 1) << "the pair ends in the very next step";
    steps(t.e, 20);
    EXPECT_LT(t.boxObject().position().y, 0);

    // Back to a colliding layer while still overlapping the ground's top: pushed out again.
    t.boxObject().setPosition({0, 0.3f, 0});
    // The box has been falling through the ground for 21 steps. Without clearing that speed it
    // would go on sinking once moved back, and the test would measure more than the push out of
    // the overlap.
    t.body().setVelocity({0, 0});
    t.boxObject().setLayer(0);
    steps(t.e, 30);
    EXPECT_EQ(t.box->enters, 2);
    EXPECT_NEAR(t.boxObject().position().y, 0.5f, 0.03);
}

// An invalid index must be refused, not clamped or wrapped: clamping 40 to 31 would have switched
// off the pair 3 and 31, which the last check finds still colliding. A query with an invalid layer
// answers false.
TEST(PhysicsLayers, BadLayersAreReportedAndIgnored) {
    Engine e;
    e.physics().setLayerCollision(3, 40, false);
    EXPECT_TRUE(e.log().contains("layers are 0-31"));
    EXPECT_FALSE(e.physics().layersCollide(-1, 0));
    EXPECT_TRUE(e.physics().layersCollide(3, 31));
}

// ---- bodies ---------------------------------------------------------------------------------

TEST(PhysicsBody, KinematicSwitchEndsContactsAndTheyComeBack) {
    RestingBox t;
    Rigidbody2D& rb = t.body();
    rb.setCenterOfMass({0.2f, 0});
    rb.setMass(3);
    rb.setKinematic(true);
    // No step runs between the switch and this check, so the exit has to come from setKinematic
    // itself. The three steps that follow must not report it a second time.
    EXPECT_EQ(t.box->exits, 1) << "reported as soon as the switch is done";
    EXPECT_EQ(t.ground->exits, 1);
    steps(t.e, 3);
    EXPECT_EQ(t.box->exits, 1);
    EXPECT_EQ(t.box->enters, 1) << "a kinematic body does not touch the static ground";
    rb.setKinematic(false);
    steps(t.e, 3);
    EXPECT_EQ(t.box->enters, 2);
    EXPECT_EQ(t.ground->enters, 2);
    EXPECT_NEAR(rb.centerOfMass().x, 0.2f, 1e-5) << "kept across SetType";
    EXPECT_FLOAT_EQ(rb.mass(), 3);
}

TEST(PhysicsBody, KinematicSwitchInsideAContactHookIsSafe) {
    RestingBox t;
    // The settled box already has one entry. Lifting it by 0.3 gives the first exit and, about
    // 0.25 s later, a second entry, which is the first one that the hook below sees.
    t.boxObject().setPosition({0, 0.8f, 0});
    int switches = 0;
    t.box->whenEntered = [&](const Collision2D&) {
        ++switches;
        t.body().setKinematic(true);
        // A kinematic body ignores gravity but keeps its velocity, so without this it would coast
        // on into the ground at its falling speed.
        t.body().setVelocity({0, 0});
    };
    steps(t.e, 20);
    EXPECT_EQ(switches, 1);
    EXPECT_EQ(t.box->exits, 2);
    // Made dynamic again, the box enters for the third time, and the hook, still installed, turns
    // it kinematic once more. That keeps the count at 3.
    t.body().setKinematic(false);
    steps(t.e, 20);
    EXPECT_EQ(t.box->enters, 3);
}

// Mass and inertia normally come from the shapes; with none, the body must still have usable
// values or gravity and joints could not act on it.
TEST(PhysicsBody, BodyWithoutCollidersStillHasMassAndFalls) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& o = s.create("Pivot");
        o.setPosition({0, 10, 0});
        o.addComponent<Rigidbody2D>().setMass(2);
    });
    auto* rb = e.scene().find("Pivot")->getComponent<Rigidbody2D>();
    steps(e, 50);
    // 50 steps are 1 s, so the exact fall is 0.5 * 9.81 = 4.905. The tolerance covers the error of
    // adding the motion up in steps.
    EXPECT_NEAR(rb->position().y, 10 - 0.5 * 9.81, 0.15);
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_GT(rb->inertia(), 0);
}

TEST(PhysicsBody, SettingTheTransformTeleportsTheBody) {
    Engine e;
    e.loadScene([](Scene& s) { makeBox(s, "Box", {0, 5}); });
    GameObject& box = *e.scene().find("Box");
    auto& rb = *box.getComponent<Rigidbody2D>();
    steps(e, 10);
    float falling = rb.velocity().y;
    ASSERT_LT(falling, -1);
    box.setPosition({10, 3, 0});
    box.setRotation(45);
    steps(e, 1);
    EXPECT_NEAR(rb.position().x, 10, 1e-4);
    // One step adds 9.81 * 0.02, about 0.2, to the falling speed, so falling - 0.1 is the mean
    // over the step. From -1.96 the box should reach 3 - 2.06 * 0.02 = 2.959. Had the teleport
    // cleared the velocity, it would still be within 0.004 of 3 and fail.
    EXPECT_NEAR(rb.position().y, 3 + (falling - 0.1f) * 0.02f, 0.01) << "velocity is kept";
    EXPECT_NEAR(rb.rotation(), 45, 1e-3);
    EXPECT_NEAR(box.position().x, 10, 1e-4) << "and the object follows the body again";
}

// The body works in world space while the object stores a position relative to its parent. It
// starts at 5 + 1 = 6 and moves 1 unit in a second, so the world x is 7 and the local x is 2.
TEST(PhysicsBody, ChildBodyFollowsItsParentsMoveAndWritesBackInWorldSpace) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& holder = s.create("Holder");
        holder.setPosition({5, 0, 0});
        auto& b = s.create("Body", &holder);
        b.setLocalPosition({1, 10, 0});
        b.addComponent<Rigidbody2D>().setGravityScale(0);
    });
    GameObject& holder = *e.scene().find("Holder");
    GameObject& body = *e.scene().find("Holder/Body");
    body.getComponent<Rigidbody2D>()->setVelocity({1, 0});
    steps(e, 50);
    EXPECT_NEAR(body.position().x, 7, 1e-3);
    holder.setPosition({0, 0, 0}); // drags the child along: a teleport of the body
    steps(e, 1);
    // With the holder at 0 the local x of 2 becomes the world x, and one more step at speed 1 adds
    // 0.02.
    EXPECT_NEAR(body.position().x, 2.02f, 1e-3);
    EXPECT_NEAR(body.getComponent<Rigidbody2D>()->position().x, 2.02f, 1e-3);
}

// When the cart's new position is written to its object, the rider's object is carried along. The
// rider's own body position must therefore be written after its parent's, whatever order the two
// were created in, or the object would be off by the cart's motion.
TEST(PhysicsBody, BodyReparentedUnderAnotherBodyStillFollowsItsOwnBody) {
    Engine e;
    e.physics().setGravity({0, 0});
    e.loadScene([](Scene& s) {
        // The child-to-be first, so that only a re-sort puts its parent ahead of it.
        s.create("Rider").addComponent<Rigidbody2D>().setVelocity({0, 1});
        auto& cart = s.create("Cart");
        cart.setPosition({3, 0, 0});
        cart.addComponent<Rigidbody2D>().setVelocity({1, 0});
    });
    GameObject& rider = *e.scene().find("Rider");
    rider.setParent(e.scene().find("Cart"));
    steps(e, 50);
    // The object is compared with its own body rather than with fixed numbers, since agreement
    // between the two is the rule being tested.
    Vec2 body = rider.getComponent<Rigidbody2D>()->position();
    EXPECT_NEAR(body.y, 1, 1e-3);
    EXPECT_NEAR(rider.position().x, body.x, 1e-4);
    EXPECT_NEAR(rider.position().y, body.y, 1e-4);
}

TEST(PhysicsBody, ABodyMovedToAnotherParentFollowsThatParentOnly) {
    Engine e;
    e.loadScene([](Scene& s) {
        s.create("Old");
        s.create("New").setPosition({10, 0, 0});
        auto& b = s.create("Body", s.find("Old"));
        b.setLocalPosition({1, 2, 0});
        b.addComponent<Rigidbody2D>().setGravityScale(0);
    });
    GameObject& old = *e.scene().find("Old");
    GameObject& now = *e.scene().find("New");
    GameObject& body = *e.scene().find("Old/Body");
    auto& rb = *body.getComponent<Rigidbody2D>();
    steps(e, 1);
    // Reparenting keeps the world position (1, 2), so the body now sits at 1 - 10 = -9 relative to
    // New. The x values below follow from that offset: 20 - 9 = 11 and 40 - 9 = 31.
    body.setParent(&now);
    old.setPosition({-5, 0, 0}); // no longer above it
    steps(e, 1);
    EXPECT_NEAR(rb.position().x, 1, 1e-4);
    now.setPosition({20, 0, 0}); // drags it along
    steps(e, 1);
    EXPECT_NEAR(rb.position().x, 11, 1e-4);
    EXPECT_NEAR(rb.position().y, 2, 1e-4);
    // Switched off, it is no longer followed; switched on again, it is.
    body.setActive(false);
    // This move happens while the body is inactive, yet the object still shifts with its parent.
    // After reactivation the body has to start from the object's current place, otherwise the
    // final 31 would come out 10 short.
    now.setPosition({30, 0, 0});
    steps(e, 1);
    body.setActive(true);
    now.setPosition({40, 0, 0});
    steps(e, 1);
    EXPECT_NEAR(rb.position().x, 31, 1e-4);
}

TEST(PhysicsBody, ConstantForceHoldsABodyAgainstGravity) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& o = makeBox(s, "Box", {0, 5});
        o.getComponent<Rigidbody2D>()->setMass(2);
        // The force equals mass times gravity, 2 * 9.81, so the two cancel and the box must hover
        // at its starting height.
        o.addComponent<ConstantForce2D>().setForce({0, 2 * 9.81f});
    });
    steps(e, 50);
    EXPECT_NEAR(e.scene().find("Box")->position().y, 5, 1e-3);
}

TEST(PhysicsBody, GravityCanBeChanged) {
    Engine e;
    EXPECT_EQ(e.physics().gravity(), Vec2(0, -9.81f));
    e.physics().setGravity({0, 0});
    e.loadScene([](Scene& s) { makeBox(s, "Box", {0, 5}); });
    steps(e, 20);
    EXPECT_FLOAT_EQ(e.scene().find("Box")->position().y, 5);
}

TEST(PhysicsBody, FastBulletBallDoesNotPassAThinWall) {
    struct Case {
        bool bullet;
        bool wallMoves;
    } cases[] = {{true, false}, {false, false}, {true, true}};
    for (auto c : cases) {
        Engine e;
        e.physics().setGravity({0, 0});
        e.loadScene([&](Scene& s) {
            auto& wall = s.create("Wall");
            wall.setPosition({0, 0, 0});
            wall.addComponent<BoxCollider2D>().setSize({0.1f, 4});
            if (c.wallMoves) wall.addComponent<Rigidbody2D>().setMass(50);
            auto& ball = makeBall(s, "Ball", {-6, 0.3f}, 0.1f);
            auto* rb = ball.getComponent<Rigidbody2D>();
            rb->setBullet(c.bullet);
            rb->setVelocity({200, 0});
        });
        steps(e, 20);
        // Compared with the wall's current position and not with 0, because a wall with a body is
        // pushed along by the hit.
        EXPECT_LT(e.scene().find("Ball")->position().x, e.scene().find("Wall")->position().x)
            << c.bullet << c.wallMoves;
    }
}

// ---- colliders ------------------------------------------------------------------------------

TEST(PhysicsColliders, ScaleTweenRebuildsTheColliderWithoutFreshContacts) {
    RestingBox t;
    t.e.tweens().scale(t.boxObject(), {2, 2, 1}, 0.4f);
    steps(t.e, 60);
    EXPECT_NEAR(t.boxObject().position().y, 1, 0.03) << "a 2 x 2 box rests on its new bottom";
    EXPECT_EQ(t.box->enters, 1);
    EXPECT_EQ(t.box->exits, 0);
}

TEST(PhysicsColliders, OffsetAndSizeChangesTakeEffectOnTheNextStep) {
    RestingBox t;
    // The shape now reaches 0.5 + 0.5 = 1 below the object, so the object is pushed up to y = 1.
    // With the height of 3 set further down, the reach is 0.5 + 1.5 = 2.
    t.boxObject().getComponent<BoxCollider2D>()->setOffset({0, -0.5f});
    steps(t.e, 40);
    EXPECT_NEAR(t.boxObject().position().y, 1, 0.03);
    t.boxObject().getComponent<BoxCollider2D>()->setSize({1, 3});
    steps(t.e, 40);
    EXPECT_NEAR(t.boxObject().position().y, 2, 0.03);
    EXPECT_EQ(t.box->enters, 1);
}

// The slanted side obeys x + y = 1 in local space, so a probe at 0.25 hits at 0.75. With scale -2
// the probe at -1.5 is local 0.75 and hits at 0.25. Mirroring reverses the order of the corners,
// so the upward normal is checked as well.
TEST(PhysicsColliders, PolygonsFollowAMirroringScale) {
    // A right triangle with its right angle at the origin; x scale -1 mirrors it leftwards.
    struct Case {
        float scaleX;
        float probeX;
        bool hit;
        float hitY;
    } cases[] = {{1, 0.25f, true, 0.75f},
                 {1, -0.25f, false, 0},
                 {-1, -0.25f, true, 0.75f},
                 {-1, 0.25f, false, 0},
                 {-2, -1.5f, true, 0.25f}};
    for (auto c : cases) {
        Engine e;
        e.loadScene([&](Scene& s) {
            auto& o = s.create("Ramp");
            o.setLocalScale({c.scaleX, 1, 1});
            o.addComponent<PolygonCollider2D>().setPoints({{0, 0}, {1, 0}, {0, 1}});
        });
        auto* poly = e.scene().find("Ramp")->getComponent<PolygonCollider2D>();
        EXPECT_EQ(poly->shapeCount(), 1);
        RaycastHit2D hit = e.physics().raycast({c.probeX, 5}, {0, -1}, 10);
        EXPECT_EQ(static_cast<bool>(hit), c.hit) << c.scaleX << " " << c.probeX;
        if (hit && c.hit) {
            EXPECT_NEAR(hit.point.y, c.hitY, 1e-3);
            EXPECT_GT(hit.normal.y, 0);
        }
    }
}

TEST(PhysicsColliders, PolygonOutlinesAreSplitOrRejected) {
    struct Case {
        const char* what;
        std::vector<Vec2> points;
        // The exact number of pieces depends on how the outline is cut, so concave and
        // many-cornered outlines only demand a split. 0 means the outline was refused.
        int pieces;      // -1: at least two
        const char* log; // expected log text, or null
    } cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1, nullptr},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1, nullptr},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, -1, nullptr},
        {"bow tie", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 0, "crosses itself"},
        {"two points", {{0, 0}, {1, 0}}, 0, "at least 3 points"},
        {"twelve-gon", {}, -1, nullptr},
    };
    // Fills in the corners of the twelve-gon, one every 30 degrees on the unit circle. The index 5
    // here and the index 2 for the L further down tie the code to the order of the table.
    for (int i = 0; i < 12; ++i) cases[5].points.push_back(rotate({1, 0}, i * 30.0f));
    for (auto& c : cases) {
        Engine e;
        e.loadScene([&](Scene& s) {
            s.create("Shape").addComponent<PolygonCollider2D>().setPoints(c.points);
        });
        int pieces = e.scene().find("Shape")->getComponent<PolygonCollider2D>()->shapeCount();
        if (c.pieces < 0) {
            EXPECT_GE(pieces, 2) << c.what;
        } else {
            EXPECT_EQ(pieces, c.pieces) << c.what;
        }
        if (c.log) {
            EXPECT_TRUE(e.log().contains(c.log)) << c.what;
        }
    }
    // The L's notch is empty, its arms are solid.
    Engine e;
    e.loadScene([&](Scene& s) {
        s.create("L").addComponent<PolygonCollider2D>().setPoints(cases[2].points);
    });
    // At x = 1.5 the lower arm's top is at y = 1. A ray of length 3.5 from y = 5 stops at 1.5,
    // inside the notch, and must find nothing; the longer one reaches the arm.
    EXPECT_FALSE(e.physics().raycast({1.5f, 5}, {0, -1}, 3.5f));
    EXPECT_NEAR(e.physics().raycast({1.5f, 5}, {0, -1}, 10).point.y, 1, 1e-3);
    EXPECT_NEAR(e.physics().raycast({0.5f, 5}, {0, -1}, 10).point.y, 2, 1e-3);
}

TEST(PhysicsColliders, MirroredConcavePolygonIsSplitIntoTheMirroredPieces) {
    // A concave outline and its mirror image: rays cast from inside stop at the first piece
    // boundary they meet, so they see the seams between the convex pieces as well as the hull.
    const std::vector<Vec2> outline = {{-1.65f, -0.35f}, {1.65f, -0.35f}, {1.72f, -0.02f},
                                       {1.05f, 0.2f},    {0.45f, 0.6f},   {-0.8f, 0.6f},
                                       {-1.45f, 0.25f},  {-1.68f, 0.12f}};
    auto build = [&](Engine& e, float scaleX) {
        e.loadScene([&](Scene& s) {
            auto& o = s.create("Hull");
            o.setLocalScale({scaleX, 1, 1});
            o.addComponent<PolygonCollider2D>().setPoints(outline);
        });
    };
    Engine plain, mirrored;
    build(plain, 1);
    build(mirrored, -1);
    // With a single piece there would be no seams inside, and the rays would compare nothing but
    // the outer hull.
    ASSERT_GE(plain.scene().find("Hull")->getComponent<PolygonCollider2D>()->shapeCount(), 2);
    const Vec2 origins[] = {{-1.2f, 0}, {-0.5f, 0.3f}, {0, -0.2f}, {0.8f, 0}, {1.5f, -0.2f}};
    for (Vec2 from : origins)
        for (int i = 0; i < 16; ++i) {
            // Sixteen directions cover the full circle, and the extra 5 degrees keep them from
            // running exactly along an axis.
            const Vec2 dir = rotate({1, 0}, i * 22.5f + 5);
            RaycastHit2D a = plain.physics().raycast(from, dir, 5);
            // Start point and direction are both mirrored in x, so each pair of rays should travel
            // the same distance and meet normals that differ only in the sign of x.
            RaycastHit2D b = mirrored.physics().raycast({-from.x, from.y}, {-dir.x, dir.y}, 5);
            ASSERT_EQ(static_cast<bool>(a), static_cast<bool>(b));
            if (!a) continue;
            EXPECT_NEAR(a.distance, b.distance, 1e-4f) << from.x << "," << from.y << " " << i;
            EXPECT_NEAR(a.normal.x, -b.normal.x, 1e-4f) << from.x << "," << from.y << " " << i;
            EXPECT_NEAR(a.normal.y, b.normal.y, 1e-4f) << from.x << "," << from.y << " " << i;
        }
}

TEST(PhysicsColliders, EdgesAreSolidFromBothSides) {
    for (float fromY : {3.0f, -3.0f}) {
        Engine e;
        // Gravity points towards the line from whichever side the ball starts, so the ball below
        // falls upwards and should come to rest at -0.25, one radius under the line.
        e.physics().setGravity({0, fromY > 0 ? -9.81f : 9.81f});
        e.loadScene([&](Scene& s) {
            s.create("Line").addComponent<EdgeCollider2D>().setPoints({{-5, 0}, {0, 0}, {5, 0}});
            makeBall(s, "Ball", {0.5f, fromY}, 0.25f);
        });
        steps(e, 60);
        EXPECT_NEAR(e.scene().find("Ball")->position().y, fromY > 0 ? 0.25f : -0.25f, 0.03);
    }
}

TEST(PhysicsColliders, BadShapeSettingsAreLoggedAndLeftOut) {
    Engine e;
    e.loadScene([](Scene& s) {
        s.create("Dot").addComponent<CircleCollider2D>().setRadius(-1);
        s.create("Flat").addComponent<BoxCollider2D>().setSize({1, 0});
        s.create("Stub").addComponent<EdgeCollider2D>().setPoints({{0, 0}});
        auto& tiny = s.create("Tiny");
        tiny.setLocalScale({0, 0, 1}); // a pop-in tween starts here: no shape, no complaint
        tiny.addComponent<BoxCollider2D>();
    });
    EXPECT_TRUE(e.log().contains("circle radius must be positive"));
    EXPECT_TRUE(e.log().contains("box size must be positive"));
    EXPECT_TRUE(e.log().contains("an edge needs at least 2 points"));
    EXPECT_EQ(e.scene().find("Tiny")->getComponent<BoxCollider2D>()->shapeCount(), 0);
    // Bad settings are reported when the shape is built. Counting the log lines before and after
    // five steps makes sure the complaint is not repeated every step.
    size_t lines = e.log().recent().size();
    steps(e, 5);
    EXPECT_EQ(e.log().recent().size(), lines);
    // A collider that was skipped at scale 0 has to be tried again when the scale changes, and one
    // step is enough for its shape to appear.
    e.scene().find("Tiny")->setLocalScale({1, 1, 1});
    steps(e, 1);
    EXPECT_EQ(e.scene().find("Tiny")->getComponent<BoxCollider2D>()->shapeCount(), 1);
}

TEST(PhysicsColliders, DisabledColliderHasNoShapeAndColliderJoinsALaterBody) {
    Engine e;
    e.loadScene([](Scene& s) {
        makeGround(s);
        auto& o = s.create("Crate");
        o.setPosition({0, 3, 0});
        // A collider without a body is static, so adding the body afterwards has to move the
        // collider over to it. If it stayed behind, the crate would have no shape of its own to
        // land on.
        o.addComponent<BoxCollider2D>(); // before the body: first on the static body
        o.addComponent<Rigidbody2D>();
    });
    GameObject& crate = *e.scene().find("Crate");
    auto* box = crate.getComponent<BoxCollider2D>();
    EXPECT_EQ(box->attachedRigidbody(), crate.getComponent<Rigidbody2D>());
    steps(e, 60);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.03);
    box->setEnabled(false);
    // The shape is gone immediately, without a step in between. The crate then falls from 0.5 for
    // 0.6 s, to about -1.3.
    EXPECT_EQ(box->shapeCount(), 0);
    steps(e, 30);
    EXPECT_LT(crate.position().y, -1);
}

// ---- joints ---------------------------------------------------------------------------------

TEST(PhysicsJoints, HingeMotorTurnsAWheel) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& wheel = makeBall(s, "Wheel", {0, 2}, 0.5f);
        auto& hinge = wheel.addComponent<HingeJoint2D>(); // pinned to the world at its centre
        hinge.setUseMotor(true);
        // Speeds and angles are in degrees, with negative values turning clockwise. One second at
        // -180 brings the angle close to -180, and the limit of -150 tested below leaves room for
        // the wheel to get up to speed.
        hinge.setMotorSpeed(-180);
        hinge.setMaxMotorTorque(100);
    });
    GameObject& wheel = *e.scene().find("Wheel");
    auto* hinge = wheel.getComponent<HingeJoint2D>();
    ASSERT_TRUE(hinge->isConnected());
    steps(e, 50);
    EXPECT_NEAR(hinge->jointSpeed(), -180, 1);
    EXPECT_NEAR(wheel.getComponent<Rigidbody2D>()->angularVelocity(), -180, 1);
    EXPECT_NEAR(wheel.position().y, 2, 1e-3) << "the hinge holds it up";
    EXPECT_LT(hinge->jointAngle(), -150);
    EXPECT_NEAR(wheel.rotation(), hinge->jointAngle(), 1e-2);
}

TEST(PhysicsJoints, HingeLimitsStopTheTurn) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& bar = makeBox(s, "Bar", {1, 0}, {2, 0.2f});
        auto& hinge = bar.addComponent<HingeJoint2D>();
        // The anchor is in the bar's own space. The bar is 2 long and centred at x = 1, so -1 is
        // its left end, at the world origin. Gravity pulls the free end down, which is a negative
        // angle, until the limit stops it at -30.
        hinge.setAnchor({-1, 0});
        hinge.setUseLimits(true);
        hinge.setLimits(-30, 30);
    });
    steps(e, 100);
    EXPECT_NEAR(e.scene().find("Bar")->getComponent<HingeJoint2D>()->jointAngle(), -30, 1);
}

namespace {

/// A pivot hanging from a fixed anchor by a spring; optionally without a collider of its own.
struct Hanging {
    Engine e;
    GameObject* pivot = nullptr;
    SpringJoint2D* spring = nullptr;

    explicit Hanging(bool collider, float frequency) {
        e.loadScene([&](Scene& s) {
            auto& anchor = s.create("Anchor");
            anchor.setPosition({0, 5, 0});
            // A joint connects to a Rigidbody2D, not to a bare object, so the fixed anchor needs a
            // body too, made static so that it stays in place.
            anchor.addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
            pivot = &s.create("Pivot");
            pivot->setPosition({0, 3, 0});
            pivot->addComponent<Rigidbody2D>();
            if (collider) pivot->addComponent<CircleCollider2D>().setRadius(0.1f);
            // The slider at 90 degrees leaves only vertical movement, so the spring's length can
            // be compared with a one-dimensional calculation. The distance between the two objects
            // is 5 - 3 = 2 when the joints are made.
            auto& slide = pivot->addComponent<SliderJoint2D>();
            slide.setConnectedBody(anchor.getComponent<Rigidbody2D>());
            slide.setAngle(90);
            spring = &pivot->addComponent<SpringJoint2D>();
            spring->setConnectedBody(anchor.getComponent<Rigidbody2D>());
            spring->setFrequency(frequency);
            spring->setDampingRatio(0.7f);
        });
    }
};

} // namespace

TEST(PhysicsJoints, SpringHoldsAPivotAtItsDistanceWithoutBeingRigid) {
    for (bool collider : {true, false}) {
        Hanging h(collider, 2);
        steps(h.e, 150);
        // Holds even though the pivot has already sagged: the rest length is fixed at creation and
        // does not follow the current distance.
        EXPECT_FLOAT_EQ(h.spring->distance(), 2) << "measured when the joint was made";
        // Static sag of a spring of frequency f: g / (2 pi f)^2, whatever the mass.
        const float sag = 9.81f / std::pow(2 * kPi * 2, 2.0f);
        EXPECT_NEAR(h.spring->currentDistance(), 2 + sag, 0.01) << collider;
        EXPECT_NEAR(h.pivot->position().x, 0, 1e-4) << "the slider keeps it on its line";
        // Four times the mass: the stiffness is worked out again, so the sag stays.
        h.pivot->getComponent<Rigidbody2D>()->setMass(4);
        steps(h.e, 150);
        EXPECT_NEAR(h.spring->currentDistance(), 2 + sag, 0.01) << collider;
        // Pushed towards the anchor it gives way as well: no rigid minimum length.
        h.e.physics().setGravity({0, 9.81f});
        // A pivot that has settled may be asleep, and a change of gravity alone need not wake it.
        // With gravity reversed it should settle near 2 - 0.062 = 1.938.
        h.pivot->getComponent<Rigidbody2D>()->wakeUp();
        steps(h.e, 150);
        EXPECT_NEAR(h.spring->currentDistance(), 2 - sag, 0.01) << collider;
    }
}

TEST(PhysicsJoints, SpringOfFrequencyZeroIsARod) {
    Hanging h(true, 0);
    steps(h.e, 100);
    // The tolerance is far below the 0.062 that the 2 Hz spring gives way, so a soft joint would
    // fail here.
    EXPECT_NEAR(h.spring->currentDistance(), 2, 0.005);
}

TEST(PhysicsJoints, JointsWaitForBothBodiesAndGoWithThem) {
    Hanging h(true, 2);
    GameObject& anchor = *h.e.scene().find("Anchor");
    auto* slide = h.pivot->getComponent<SliderJoint2D>();
    ASSERT_TRUE(h.spring->isConnected());
    // Only the body component is destroyed; the anchor object stays. Both joints must let go by
    // the next step instead of holding on to a body that no longer exists.
    h.e.scene().destroy(anchor.getComponent<Rigidbody2D>());
    steps(h.e, 1);
    EXPECT_FALSE(h.spring->isConnected());
    EXPECT_FALSE(slide->isConnected());
    steps(h.e, 30);
    EXPECT_LT(h.pivot->position().y, 2) << "falls once the anchor's body is gone";
}

// The hinge refers to another object inside the template. In a copy, that reference has to lead to
// the copy's own root body, or every copy would hang from the template.
TEST(PhysicsJoints, InstantiatedCopiesJoinTheirOwnBodies) {
    Engine e;
    e.loadScene([](Scene& s) {
        auto& tmpl = s.create("Pendulum");
        tmpl.addComponent<Rigidbody2D>().setBodyType(BodyType::Static);
        auto& bob = s.create("Bob", &tmpl);
        bob.setLocalPosition({0, -2, 0});
        bob.addComponent<Rigidbody2D>();
        bob.addComponent<CircleCollider2D>().setRadius(0.2f);
        bob.addComponent<HingeJoint2D>().setConnectedBody(tmpl.getComponent<Rigidbody2D>());
        // Switched off so that the template only serves as a pattern and takes no part in the
        // simulation.
        tmpl.setActive(false);
    });
    const GameObject& tmpl = *e.scene().findRoot("Pendulum");
    GameObject& a = e.scene().instantiate(tmpl, {0, 5, 0}, 0);
    GameObject& b = e.scene().instantiate(tmpl, {10, 5, 0}, 0);
    for (GameObject* copy : {&a, &b}) {
        auto* hinge = copy->findChild("Bob")->getComponent<HingeJoint2D>();
        EXPECT_TRUE(hinge->isConnected());
        EXPECT_EQ(hinge->connectedBody(), copy->getComponent<Rigidbody2D>());
    }
    // Only one bob is pushed. Loose, it would be 3 * 0.8 = 2.4 to the side after 40 steps and
    // would have fallen as well; its hinge must keep it 2 from its own root, and the other copy
    // must not move.
    a.findChild("Bob")->getComponent<Rigidbody2D>()->setVelocity({3, 0});
    steps(e, 40);
    EXPECT_NEAR(distance(a.findChild("Bob")->position().xy(), {0, 5}), 2, 0.01);
    EXPECT_NEAR(b.findChild("Bob")->position().x, 10, 1e-3);
}

// ---- queries and reload ---------------------------------------------------------------------

TEST(PhysicsQueries, RaycastAndOverlapSeeTheNearestOnTheMaskedLayers) {
    Engine e;
    e.loadScene([](Scene& s) {
        makeGround(s);
        auto& near = s.create("Near");
        near.setPosition({3, 0.5f, 0});
        near.setLayer(4);
        near.addComponent<BoxCollider2D>();
        auto& sensor = s.create("Sensor");
        sensor.setPosition({1.5f, 0.5f, 0});
        auto& box = sensor.addComponent<BoxCollider2D>();
        box.setTrigger(true);
    });
    Physics& p = e.physics();
    // The nearest shape on the ray is the sensor, but triggers are passed over by default. The hit
    // is the left face of the unit box at 3 - 0.5 = 2.5. The last argument of the next ray lets
    // triggers count, so it stops at the sensor.
    RaycastHit2D hit = p.raycast({0, 0.5f}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit.collider->gameObject(), e.scene().find("Near"));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4);
    EXPECT_EQ(&p.raycast({0, 0.5f}, {1, 0}, 10, kAllLayers, true).collider->gameObject(),
              e.scene().find("Sensor"));
    // Three ways to miss: layer 4 masked out, a ray of length 2 that ends short of 2.5, and a zero
    // direction, which gives no hit instead of an error.
    EXPECT_FALSE(p.raycast({0, 0.5f}, {1, 0}, 10, ~(1u << 4)));
    EXPECT_FALSE(p.raycast({0, 0.5f}, {1, 0}, 2));
    EXPECT_FALSE(p.raycast({0, 0.5f}, {0, 0}, 10));
    // The box's top is at y = 1. A circle of radius 0.3 at 1.2 reaches down to 0.9 and overlaps
    // it; at 2 it reaches only 1.7.
    EXPECT_EQ(&p.overlapCircle({3, 1.2f}, 0.3f)->gameObject(), e.scene().find("Near"));
    EXPECT_EQ(p.overlapCircle({3, 2}, 0.3f), nullptr);
    EXPECT_EQ(p.overlapCircle({3, 1.2f}, 0.3f, 1u << 0), nullptr);
}

TEST(PhysicsQueries, ReloadStartsAFreshWorld) {
    Engine e;
    e.loadScene([](Scene& s) {
        makeGround(s);
        makeBox(s, "Box", {0, 3}).addComponent<Contacts>();
    });
    steps(e, 60);
    e.reloadScene();
    // The reload is carried out within this frame, and no physics step follows in the same frame.
    // The step count is therefore 0 and the box is still at its starting height.
    steps(e, 1);
    EXPECT_EQ(e.physics().stepCount(), 0u);
    EXPECT_NEAR(e.scene().find("Box")->position().y, 3, 1e-4);
    steps(e, 60);
    // The script is looked up again by name, since the reload built a new box. Its single entry
    // shows that the count from before the reload was not carried over.
    EXPECT_EQ(e.scene().find("Box")->getComponent<Contacts>()->enters, 1);
}
