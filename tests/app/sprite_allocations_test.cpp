// Sprites of the real game scene, drawn on the software renderer as the windowed game draws
// them: what the scene shows for the first time in play (pick-ups spawned and stepping through
// their frames, the balance's turning coin, a goal's banners and celebration) and what a camera
// shows at sizes it never drew before cost the frame's thread no allocation, because their
// rasters were made ahead or are made by the rasteriser's workers and taken in from there.
// The labels are switched off: text has a cache of its own, measured with the whole frame in
// FrameAllocations. Counted by replacing the allocation functions of this test program (see
// frame_allocations_test.cpp), so not under the address sanitizer.

#include "bench/alloc_count.h"
#include "bench/bench_support.h"
#include "match/main_script.h"
#include "platform/render/render.h"
#include "platform/ui/widgets.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

namespace {

constexpr double kFrame = 1.0 / 60;

template <class Visit> void walkAll(eng::GameObject& o, Visit& visit) {
    visit(o);
    for (size_t i = 0; i < o.childCount(); ++i) walkAll(*o.child(i), visit);
}

/// A mode's scene drawn frame by frame, counting what drawing allocates on this thread.
class DrawnScene {
  public:
    explicit DrawnScene(const char* mode) : game_(mode) {}

    /// The first frames drawn, and the rasters made ahead then finished.
    bool start() {
        if (!screen_.open(engine())) return false;
        engine().onRender = [this] {
            if (beforeDraw_) beforeDraw_();
            const long before = bench::threadAllocations();
            screen_.drawFrame();
            drawAllocations_ += bench::threadAllocations() - before;
        };
        for (int i = 0; i < 60; ++i) engine().frame(kFrame);
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (screen_.sprites->making() && std::chrono::steady_clock::now() < giveUp) {
            engine().frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        auto hide = [](eng::GameObject& o) {
            if (auto* label = o.getComponent<eng::Label>()) label->setEnabled(false);
        };
        for (size_t i = 0; i < engine().scene().rootCount(); ++i)
            walkAll(*engine().scene().root(i), hide);
        return true;
    }
    /// Allocations of drawing over that many frames.
    long drawAllocations(int frames) {
        drawAllocations_ = 0;
        for (int i = 0; i < frames; ++i) engine().frame(kFrame);
        return drawAllocations_;
    }
    eng::Engine& engine() { return game_.engine; }
    eng::SpriteCache& sprites() { return *screen_.sprites; }
    void beforeEachDraw(std::function<void()> f) { beforeDraw_ = std::move(f); }
    ~DrawnScene() { engine().onRender = nullptr; }

  private:
    bench::Game game_;
    bench::Screen screen_;
    std::function<void()> beforeDraw_;
    long drawAllocations_ = 0;
};

} // namespace

#if !defined(__SANITIZE_ADDRESS__)

TEST(SpriteAllocations, WhatShowsForTheFirstTimeInPlayIsDrawnWithoutAllocating) {
    DrawnScene scene("cpu");
    ASSERT_TRUE(scene.start());
    eng::Engine& e = scene.engine();
    auto* m = e.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
    ASSERT_TRUE(m && m->u && m->takenObj);
    // Pick-ups of every colour and the burst of one taken, where the camera sees them.
    eng::GameObject* templates[] = {m->u->YELLOWpowerupballBiggerObj.get(),
                                    m->u->REDpowerupPlayerJumpDecrease.get(),
                                    m->u->GREENpowerupBasketOppIncrease.get(), m->takenObj.get()};
    float x = -6;
    for (eng::GameObject* t : templates) {
        ASSERT_NE(t, nullptr);
        e.scene().instantiate(*t, {x += 3, 4, 0}, 0);
    }
    // Ten seconds: the pick-ups step through their frames, the coin turns, goals fall.
    EXPECT_EQ(scene.drawAllocations(600), 0);
}

TEST(SpriteAllocations, ACameraZoomingThroughSizesNeverDrawnAllocatesNothingToDrawThem) {
    DrawnScene scene("1p");
    ASSERT_TRUE(scene.start());
    eng::GameObject* o = scene.engine().scene().find("Main Camera");
    auto* camera = o ? o->getComponent<eng::Camera>() : nullptr;
    ASSERT_NE(camera, nullptr);
    // Far past the game's own zoom, in and out, eased by less than a pixel a frame.
    int frame = 0;
    scene.beforeEachDraw(
        [&] { camera->orthographicSize = 11 + 7 * std::sin(static_cast<float>(frame++) * 0.01f); });
    const size_t before = scene.sprites().rasterCount();
    EXPECT_EQ(scene.drawAllocations(900), 0);
    EXPECT_NE(scene.sprites().rasterCount(), before) << "rasters at new sizes were made";
}

#endif
