#pragma once
// The match scene with both cars put back on their wheels and settled, driven by nothing but
// the test: a two-player match whose buttons nobody presses.

#include "match/main_script.h"
#include "platform/core/engine.h"
#include "scene/contract.h"
#include "scene/match_scene.h"

#include <gtest/gtest.h>

namespace vehicletest {

/// Builds the scene in `e` and returns its match controller, or null (a failed expectation).
inline game::MainScript* settleCars(eng::Engine& e, double settleSeconds) {
    e.loadScene(game::buildMatchScene);
    e.advanceSeconds(0.5);
    auto* m = e.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
    EXPECT_NE(m, nullptr);
    if (!m) return nullptr;
    m->_2players = true;
    // The menu's computer drivers may have left a drive flag held.
    m->araba1reset();
    m->araba2reset();
    e.advanceSeconds(settleSeconds);
    return m;
}

/// A test (or a parameterised one, as Base) that starts from the settled scene.
template <class Base, int SettleSeconds = 2> class SettledCars : public Base {
  protected:
    eng::Engine e;
    game::MainScript* m = nullptr;

    void SetUp() override {
        m = settleCars(e, SettleSeconds);
        ASSERT_NE(m, nullptr);
    }
};

} // namespace vehicletest
