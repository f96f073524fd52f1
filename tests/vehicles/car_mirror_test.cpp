// The Red cars are the Blue ones mirrored by an x scale of -1, and nothing else may tell them
// apart: every body, joint and collider of a Red car is the mirror image about x = 0 of the
// Blue car's, the same inputs mirrored move them the same way mirrored, and a car of either side
// that lands on its roof gets back on its wheels whichever way it is told to turn.

#include "platform/physics/collider.h"
#include "platform/physics/joints.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "tests/vehicles/car_rig.h"

#include <cmath>
#include <ostream>
#include <string>

namespace {

using cartest::CarRig;
using game::Side;

constexpr float kTolerance = 1e-4f;

const char* const kBodies[] = {"", "FrontWheelPivot", "FrontWheelPivot/FrontWheel",
                               "BackWheelPivot", "BackWheelPivot/BackWheel"};

eng::GameObject& part(eng::GameObject& car, const char* path) {
    return path[0] ? *car.findChild(path) : car;
}

eng::Vec2 mirrored(eng::Vec2 v) {
    return {-v.x, v.y};
}

void expectMirrored(eng::Vec2 blue, eng::Vec2 red, float tolerance, const std::string& what) {
    EXPECT_NEAR(blue.x, -red.x, tolerance) << what;
    EXPECT_NEAR(blue.y, red.y, tolerance) << what;
}

/// Where a joint holds its own body and the connected one, in the world.
struct JointAnchors {
    eng::Vec2 own, connected;
};

JointAnchors anchorsOf(const eng::Joint2D& j) {
    const eng::Rigidbody2D* other = j.connectedBody();
    return {j.gameObject().transformPoint(j.anchor()),
            other ? other->gameObject().transformPoint(j.connectedAnchor()) : j.connectedAnchor()};
}

/// Sets the flags that drive the car toward +x (toward = 1) or -x (toward = -1).
void hold(game::CarController2D& c, Side side, int toward) {
    const bool blue = side == Side::Blue;
    (blue ? c.arac1_sagbutonbasilimi : c.arac2_sagbutonbasilimi) = toward > 0;
    (blue ? c.arac1_solbutonbasilimi : c.arac2_solbutonbasilimi) = toward < 0;
}

/// The jump as the button panel gives it: the body's up axis times jumpForce, one step.
void jump(CarRig& rig, eng::GameObject& car) {
    eng::Rigidbody2D& rb = CarRig::body(car);
    rb.addForce(eng::rotate({0, 1}, rb.rotation()) * CarRig::ctl(car).jumpForce);
    rig.step();
}

class CarMirror : public testing::TestWithParam<int> {};

TEST_P(CarMirror, RedTemplateIsTheBlueOneMirrored) {
    CarRig rig;
    eng::GameObject& blue = rig.spawn(Side::Blue, GetParam());
    eng::GameObject& red = rig.spawn(Side::Red, GetParam());
    rig.step();

    for (const char* path : kBodies) {
        const std::string what = std::string("body ") + (*path ? path : "root");
        auto& b = *part(blue, path).getComponent<eng::Rigidbody2D>();
        auto& r = *part(red, path).getComponent<eng::Rigidbody2D>();
        expectMirrored(b.position(), r.position(), kTolerance, what);
        expectMirrored(b.worldCenterOfMass(), r.worldCenterOfMass(), kTolerance, what);
        EXPECT_NEAR(b.rotation(), -r.rotation(), 1e-3f) << what;
        EXPECT_FLOAT_EQ(b.mass(), r.mass()) << what;
        EXPECT_NEAR(b.inertia(), r.inertia(), kTolerance) << what;
        EXPECT_FLOAT_EQ(b.gravityScale(), r.gravityScale()) << what;
    }
    for (const char* pivot : {"FrontWheelPivot", "BackWheelPivot"}) {
        eng::GameObject& bp = *blue.findChild(pivot);
        eng::GameObject& rp = *red.findChild(pivot);
        const std::string what = pivot;
        auto& bs = *bp.getComponent<eng::SliderJoint2D>();
        auto& rs = *rp.getComponent<eng::SliderJoint2D>();
        const JointAnchors bsa = anchorsOf(bs), rsa = anchorsOf(rs);
        expectMirrored(bsa.own, rsa.own, kTolerance, what + " slider");
        expectMirrored(bsa.connected, rsa.connected, kTolerance, what + " slider");
        // The slide line's angle is read in the car body's frame, which carries no scale.
        expectMirrored(eng::rotate({1, 0}, bs.angle() + blue.rotation()),
                       eng::rotate({1, 0}, rs.angle() + red.rotation()), kTolerance,
                       what + " slide line");
        EXPECT_FLOAT_EQ(bs.lowerTranslation(), rs.lowerTranslation()) << what;
        EXPECT_FLOAT_EQ(bs.upperTranslation(), rs.upperTranslation()) << what;

        auto& bsp = *bp.getComponent<eng::SpringJoint2D>();
        auto& rsp = *rp.getComponent<eng::SpringJoint2D>();
        const JointAnchors bspa = anchorsOf(bsp), rspa = anchorsOf(rsp);
        expectMirrored(bspa.own, rspa.own, kTolerance, what + " spring");
        expectMirrored(bspa.connected, rspa.connected, kTolerance, what + " spring");
        EXPECT_FLOAT_EQ(bsp.distance(), rsp.distance()) << what;
        EXPECT_FLOAT_EQ(bsp.frequency(), rsp.frequency()) << what;
        EXPECT_FLOAT_EQ(bsp.dampingRatio(), rsp.dampingRatio()) << what;

        eng::GameObject& bw = *bp.child(0);
        eng::GameObject& rw = *rp.child(0);
        const JointAnchors bh = anchorsOf(*bw.getComponent<eng::HingeJoint2D>());
        const JointAnchors rh = anchorsOf(*rw.getComponent<eng::HingeJoint2D>());
        expectMirrored(bh.own, rh.own, kTolerance, what + " hinge");
        expectMirrored(bh.connected, rh.connected, kTolerance, what + " hinge");
        auto& btyre = *bw.getComponent<eng::CircleCollider2D>();
        auto& rtyre = *rw.getComponent<eng::CircleCollider2D>();
        EXPECT_FLOAT_EQ(btyre.radius(), rtyre.radius()) << what;
        EXPECT_FLOAT_EQ(btyre.friction(), rtyre.friction()) << what;
    }
    auto& bhull = *blue.getComponent<eng::PolygonCollider2D>();
    auto& rhull = *red.getComponent<eng::PolygonCollider2D>();
    EXPECT_EQ(bhull.shapeCount(), rhull.shapeCount());
    EXPECT_FLOAT_EQ(bhull.friction(), rhull.friction());
}

TEST_P(CarMirror, HullAndItsPiecesAreTheMirrorImage) {
    // Rays cast from inside the body stop at the first boundary of a convex piece they meet:
    // the seams between the pieces show as well as the outside. The mask holds the car's own
    // side (its hull and wheels), and the two cars stand far apart.
    CarRig rig;
    eng::GameObject& blue = rig.spawn(Side::Blue, GetParam());
    eng::GameObject& red = rig.spawn(Side::Red, GetParam());
    rig.step();
    const eng::Vec2 local[] = {{-1.2f, 0}, {-0.6f, 0.25f}, {0, -0.1f}, {0.6f, 0.2f}, {1.2f, 0}};
    for (eng::Vec2 at : local)
        for (int i = 0; i < 12; ++i) {
            const eng::Vec2 dir = eng::rotate({1, 0}, i * 30.0f + 7);
            const eng::Vec2 from = blue.transformPoint(at);
            eng::RaycastHit2D b = rig.e.physics().raycast(from, dir, 4, 1u << blue.layer());
            eng::RaycastHit2D r =
                rig.e.physics().raycast(mirrored(from), mirrored(dir), 4, 1u << red.layer());
            const std::string what =
                std::to_string(at.x) + "," + std::to_string(at.y) + " ray " + std::to_string(i);
            ASSERT_EQ(static_cast<bool>(b), static_cast<bool>(r)) << what;
            if (!b) continue;
            EXPECT_NEAR(b.distance, r.distance, kTolerance) << what;
            expectMirrored(b.normal, r.normal, kTolerance, what);
        }
}

TEST_P(CarMirror, MirroredInputsMoveTheCarsAsMirrorImages) {
    // Each car alone on its own pitch, so that neither meets the other. The engine levels of
    // the two sides rise at different rates and push a flying car by their level: the cars
    // drive until both levels are full before they take off.
    CarRig blueRig, redRig;
    eng::GameObject& blue = blueRig.spawn(Side::Blue, GetParam());
    eng::GameObject& red = redRig.spawn(Side::Red, GetParam());
    struct Stage {
        const char* what;
        int toward; // Blue's drive direction; Red's is the opposite
        bool jumpFirst;
        double seconds;
    };
    // They stop before landing: how a car rolls off its roof is chaotic enough for rounding
    // differences to grow.
    const Stage stages[] = {{"settle", 0, false, 1.5},
                            {"drive", 1, false, 1.5},
                            {"jump", 1, true, 0.3},
                            {"double jump", 1, true, 0.8},
                            {"turn in the air", -1, false, 0.6}};
    for (const Stage& s : stages) {
        hold(CarRig::ctl(blue), Side::Blue, s.toward);
        hold(CarRig::ctl(red), Side::Red, -s.toward);
        if (s.jumpFirst) {
            jump(blueRig, blue);
            jump(redRig, red);
        }
        blueRig.seconds(s.seconds);
        redRig.seconds(s.seconds);
        expectMirrored(blue.position().xy(), red.position().xy(), 0.02f, s.what);
        EXPECT_NEAR(blue.rotation(), -red.rotation(), 1) << s.what;
        expectMirrored(CarRig::body(blue).velocity(), CarRig::body(red).velocity(), 0.05f, s.what);
        EXPECT_FLOAT_EQ(CarRig::ctl(blue).engineLevel, CarRig::ctl(red).engineLevel) << s.what;
    }
}

INSTANTIATE_TEST_SUITE_P(CarMirror, CarMirror, testing::Range(0, 4),
                         [](const auto& info) { return "Model" + std::to_string(info.param); });

struct TurnedOverCase {
    Side side;
    int model;
};

void PrintTo(const TurnedOverCase& c, std::ostream* os) {
    *os << (c.side == Side::Blue ? "Blue" : "Red") << " model " << c.model;
}

class CarTurnedOver : public testing::TestWithParam<TurnedOverCase> {};

TEST_P(CarTurnedOver, GetsBackOnItsWheelsWhicheverWayItTurns) {
    // Put down on its roof or tilted toward a side and left to settle, then given the rotation
    // input of either way (the computer driver steers toward the ball, not the easy way).
    const TurnedOverCase& p = GetParam();
    const bool blue = p.side == Side::Blue;
    for (int tilt = 105; tilt <= 255; tilt += 15)
        for (int toward : {-1, 1}) {
            CarRig rig;
            const eng::Vec3 centre{0, -2, 0};
            eng::GameObject& car = rig.spawn(p.side, p.model, &centre);
            rig.settle(); // the first landing enables the in-air rotation input
            car.setPosition(centre);
            car.setRotation(static_cast<float>(blue ? tilt : -tilt));
            rig.seconds(2);
            game::CarController2D& c = CarRig::ctl(car);
            hold(c, p.side, blue ? toward : -toward);
            double t = 0;
            for (; t < 6 && !(c.ontekeryerdemi && c.arkatekeryerdemi); t += 0.1) rig.seconds(0.1);
            EXPECT_LT(t, 6) << "tilted " << tilt << " turning " << (toward > 0 ? "+" : "-");
        }
}

const TurnedOverCase kTurnedOverCases[] = {{Side::Blue, 0}, {Side::Blue, 1}, {Side::Blue, 2},
                                           {Side::Blue, 3}, {Side::Red, 0},  {Side::Red, 1},
                                           {Side::Red, 2},  {Side::Red, 3}};

INSTANTIATE_TEST_SUITE_P(CarMirror, CarTurnedOver, testing::ValuesIn(kTurnedOverCases),
                         [](const auto& info) {
                             return std::string(info.param.side == Side::Blue ? "Blue" : "Red") +
                                    std::to_string(info.param.model);
                         });

} // namespace
