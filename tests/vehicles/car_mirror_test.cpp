#include "platform/joints.h"
#include "platform/rigidbody.h"
#include "tests/vehicles/car_rig.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using cartest::CarRig;
using game::Side;

const char* kParts[] = {"", "FrontWheelPivot", "FrontWheelPivot/FrontWheel", "BackWheelPivot",
                        "BackWheelPivot/BackWheel"};

eng::GameObject& part(eng::GameObject& car, const char* p) {
    return p[0] ? *car.findChild(p) : car;
}

void dump(const char* what, eng::GameObject& blue, eng::GameObject& red) {
    float worst = 0;
    for (const char* p : kParts) {
        auto& b = *part(blue, p).getComponent<eng::Rigidbody2D>();
        auto& r = *part(red, p).getComponent<eng::Rigidbody2D>();
        eng::Vec2 bp = b.position(), rp = r.position();
        eng::Vec2 bv = b.velocity(), rv = r.velocity();
        float d = std::max({std::fabs(bp.x + rp.x), std::fabs(bp.y - rp.y),
                            std::fabs(b.rotation() + r.rotation()), std::fabs(bv.x + rv.x),
                            std::fabs(bv.y - rv.y),
                            std::fabs(b.angularVelocity() + r.angularVelocity())});
        worst = std::max(worst, d);
        std::printf("%s %-28s pos (%.6f,%.6f)/(%.6f,%.6f) rot %.5f/%.5f m %.4f/%.4f I %.6f/%.6f "
                    "com (%.6f,%.6f)/(%.6f,%.6f)\n",
                    what, p, bp.x, bp.y, rp.x, rp.y, b.rotation(), r.rotation(), b.mass(), r.mass(),
                    b.inertia(), r.inertia(), b.worldCenterOfMass().x, b.worldCenterOfMass().y,
                    r.worldCenterOfMass().x, r.worldCenterOfMass().y);
    }
    std::printf("%s worst %g\n", what, worst);
}

TEST(CarMirror, Explore) {
    CarRig rig;
    eng::GameObject& blue = rig.spawn(Side::Blue, 0);
    eng::GameObject& red = rig.spawn(Side::Red, 0);
    rig.step();
    dump("spawn", blue, red);
    rig.settle();
    dump("settled", blue, red);
    CarRig::ctl(blue).arac1_sagbutonbasilimi = true;
    CarRig::ctl(red).arac2_solbutonbasilimi = true;
    for (int i = 0; i < 5; ++i) {
        rig.seconds(0.2);
        dump("drive", blue, red);
    }
}

void clash(bool redFirst, int model) {
    CarRig rig;
    eng::GameObject* red = redFirst ? &rig.spawn(Side::Red, model) : nullptr;
    eng::GameObject& blue = rig.spawn(Side::Blue, model);
    if (!red) red = &rig.spawn(Side::Red, model);
    rig.settle();
    CarRig::ctl(blue).arac1_sagbutonbasilimi = true;
    CarRig::ctl(*red).arac2_solbutonbasilimi = true;
    float bMaxY = -10, rMaxY = -10;
    for (int i = 0; i < 150; ++i) {
        rig.seconds(1.0 / 50);
        bMaxY = std::max(bMaxY, blue.position().y);
        rMaxY = std::max(rMaxY, red->position().y);
        if (i % 10 == 0 && i >= 60)
            std::printf("  t%.2f B (%.2f,%.2f r%.0f) R (%.2f,%.2f r%.0f)\n", i / 50.0,
                        blue.position().x, blue.position().y, blue.rotation(), red->position().x,
                        red->position().y, red->rotation());
    }
    std::printf("model %d redFirst %d: blue peak %.2f red peak %.2f\n", model, redFirst, bMaxY,
                rMaxY);
}

TEST(CarMirror, Clash) {
    for (int model = 0; model < 4; ++model) {
        clash(false, model);
        clash(true, model);
    }
}

struct Tweak {
    float comY = 99;
    std::vector<eng::Vec2> outline;
    float friction = -1;
    float pivotMass = -1, wheelMass = -1, bodyMass = -1, gravity = -1;
};

void righting(int model, const Tweak& tw, const char* label, Side side = Side::Blue) {
    int stuck = 0;
    double sum = 0;
    std::string line;
    for (int angle = 105; angle <= 255; angle += 15)
        for (int input = -1; input <= 1; input += 2) {
            CarRig rig;
            eng::GameObject* tpl = rig.e.scene().findRoot((side == Side::Blue ? "BlueCar" : "RedCar") + std::to_string(model));
            auto* rb = tpl->getComponent<eng::Rigidbody2D>();
            if (tw.comY < 50) rb->setCenterOfMass({0, tw.comY});
            auto* hull = tpl->getComponent<eng::PolygonCollider2D>();
            if (!tw.outline.empty()) hull->setPoints(tw.outline);
            if (tw.friction >= 0) hull->setFriction(tw.friction);
            if (tw.bodyMass > 0) rb->setMass(tw.bodyMass);
            for (const char* part : {"FrontWheelPivot", "BackWheelPivot", "FrontWheelPivot/FrontWheel",
                                     "BackWheelPivot/BackWheel"}) {
                auto* b = tpl->findChild(part)->getComponent<eng::Rigidbody2D>();
                const bool wheel = std::string(part).find('/') != std::string::npos;
                if (wheel && tw.wheelMass > 0) b->setMass(tw.wheelMass);
                if (!wheel && tw.pivotMass > 0) b->setMass(tw.pivotMass);
                if (tw.gravity > 0) b->setGravityScale(tw.gravity);
            }
            if (tw.gravity > 0) rb->setGravityScale(tw.gravity);
            const eng::Vec3 at{0, -2, 0};
            eng::GameObject& car = rig.spawn(side, model, &at);
            rig.settle();
            car.setPosition({0, -2, 0});
            const bool blue = side == Side::Blue;
            car.setRotation(static_cast<float>(blue ? angle : -angle));
            rig.seconds(2);
            auto& c = CarRig::ctl(car);
            if (blue)
                (input > 0 ? c.arac1_sagbutonbasilimi : c.arac1_solbutonbasilimi) = true;
            else
                (input > 0 ? c.arac2_solbutonbasilimi : c.arac2_sagbutonbasilimi) = true;
            double t = 0;
            while (t < 6 && !(c.ontekeryerdemi && c.arkatekeryerdemi)) {
                rig.seconds(0.1);
                t += 0.1;
            }
            if (t >= 6)
                ++stuck, line += " " + std::to_string(angle) + (input > 0 ? "R" : "L");
            else
                sum += t;
        }
    std::printf("%s model %d: stuck %2d/22 mean %.2f s |%s\n", label, model, stuck,
                sum / std::max(1, 22 - stuck), line.c_str());
}

TEST(CarMirror, Righting) {
    const char* env = std::getenv("AXLE_OUTLINE");
    const char* m = std::getenv("AXLE_MODEL");
    const char* cy = std::getenv("AXLE_COMY");
    if (!m) {
        for (int model = 0; model < 4; ++model) {
            righting(model, {}, "blue");
            righting(model, {}, "red ", Side::Red);
        }
        return;
    }
    Tweak t;
    std::string spec = env ? env : "";
    for (size_t pos = 0; pos < spec.size();) {
        size_t semi = spec.find(';', pos);
        std::string pt = spec.substr(pos, semi == std::string::npos ? std::string::npos : semi - pos);
        size_t comma = pt.find(',');
        if (comma != std::string::npos)
            t.outline.push_back({std::stof(pt.substr(0, comma)), std::stof(pt.substr(comma + 1))});
        if (semi == std::string::npos) break;
        pos = semi + 1;
    }
    if (cy) t.comY = std::stof(cy);
    auto num = [](const char* name, float& v) {
        if (const char* x = std::getenv(name)) v = std::stof(x);
    };
    num("AXLE_PIVOT", t.pivotMass);
    num("AXLE_WHEEL", t.wheelMass);
    num("AXLE_BODY", t.bodyMass);
    num("AXLE_GRAVITY", t.gravity);
    num("AXLE_FRICTION", t.friction);
    righting(std::atoi(m), t, "tweak");
}

TEST(CarMirror, RightingTrace) {
    const char* m = std::getenv("AXLE_MODEL");
    const char* a = std::getenv("AXLE_ANGLE");
    const char* in = std::getenv("AXLE_INPUT");
    if (!m || !a || !in) return;
    CarRig rig;
    const eng::Vec3 at{0, -2, 0};
    eng::GameObject& car = rig.spawn(Side::Blue, std::atoi(m), &at);
    rig.settle();
    car.setPosition({0, -2, 0});
    car.setRotation(std::stof(a));
    rig.seconds(2);
    auto& c = CarRig::ctl(car);
    (std::atoi(in) > 0 ? c.arac1_sagbutonbasilimi : c.arac1_solbutonbasilimi) = true;
    for (int i = 0; i < 150; ++i) {
        rig.step();
        if (i % 5) continue;
        std::printf("t %.2f rot %.1f w %.1f pos (%.2f,%.3f) v (%.2f,%.2f) canAngle %d body %d wheels %d%d\n", i * 0.02,
                    car.rotation(), CarRig::body(car).angularVelocity(), car.position().x,
                    car.position().y, CarRig::body(car).velocity().x, CarRig::body(car).velocity().y,
                    c.canAngleOnAir, c.IsGrounded, c.ontekeryerdemi, c.arkatekeryerdemi);
    }
}

} // namespace
