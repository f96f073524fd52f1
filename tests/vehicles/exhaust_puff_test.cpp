// Exhaust puffs: spawned from a car's template, they swell and fade; a finished puff is kept
// with its template and shown again by the next spawn, starting over as a new copy would.

#include "platform/core/engine.h"
#include "platform/render/render.h"
#include "vehicles/exhaust_puff.h"

#include <gtest/gtest.h>

namespace {

struct PuffRig {
    eng::Engine e;
    eng::GameObject* car = nullptr;
    eng::GameObject* puffTemplate = nullptr;

    PuffRig() {
        e.loadScene([this](eng::Scene& s) {
            car = &s.create("Car");
            puffTemplate = &s.create("exhaustPuff", car);
            puffTemplate->setLocalScale({0.8f, 0.8f, 1});
            puffTemplate->addComponent<eng::SpriteRenderer>("car_exhaust_puff");
            puffTemplate->addComponent<game::ExhaustPuff>();
            puffTemplate->setActive(false);
        });
    }
    size_t children() const { return car->childCount(); }
};

TEST(ExhaustPuff, AFinishedPuffIsShownAgainInsteadOfCopied) {
    PuffRig r;
    eng::GameObject& first = game::ExhaustPuff::spawn(*r.puffTemplate, {3, 1, 0});
    EXPECT_TRUE(first.activeInHierarchy());
    EXPECT_EQ(first.position().xy(), (eng::Vec2{3, 1}));
    r.e.advanceSeconds(0.3);
    EXPECT_GT(first.localScale().x, 0.8f) << "it swells";
    EXPECT_LT(first.getComponent<eng::SpriteRenderer>()->color.a, 1) << "and fades";
    r.e.advanceSeconds(0.5); // past its lifetime
    EXPECT_FALSE(first.activeSelf());
    EXPECT_EQ(first.parent(), r.car) << "kept beside its template";

    const size_t before = r.children();
    eng::GameObject& again = game::ExhaustPuff::spawn(*r.puffTemplate, {-2, 4, 0});
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(r.children(), before - 1) << "taken from beside the template to the root";
    EXPECT_TRUE(again.activeInHierarchy());
    EXPECT_EQ(again.position().xy(), (eng::Vec2{-2, 4}));
    EXPECT_FLOAT_EQ(again.localScale().x, 0.8f);
    EXPECT_FLOAT_EQ(again.getComponent<eng::SpriteRenderer>()->color.a, 1);

    // Two at once: the second is a new copy.
    eng::GameObject& second = game::ExhaustPuff::spawn(*r.puffTemplate, {0, 0, 0}, r.car);
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.parent(), r.car);
    r.e.advanceSeconds(1);
    EXPECT_FALSE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());
}

} // namespace
