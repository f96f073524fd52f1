// Frames of the real game scene, drawn on the software renderer as the windowed game draws them
// and not drawn, in each mode, after the first two seconds of a match: spawns, pops, goals,
// celebrations, routines, tweens, the computer's plans, new texts and new raster sizes cost
// nothing, firsts of the match included. Counted by replacing the allocation functions of this
// test program, so not under the address sanitizer (which has its own).

#if !defined(__SANITIZE_ADDRESS__)
#include "bench/alloc_counter.h"
#endif
#include "bench/bench_support.h"
#include "match/main_script.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUp = 120, kFrames = 300;
/// At most this share of the drawn frames may allocate at all: none does on a quiet machine
/// (a label first shown in colour runs longer than its earlier text may, once), and a few may
/// when a loaded machine leaves the glyph and raster workers behind (the frame then draws the
/// old way rather than wait).
constexpr double kMostDrawnAllocating = 0.02;
/// And of those not drawn, which wait for no worker: none.
constexpr double kMostUndrawnAllocating = 0;

class FrameAllocations : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameAllocations, NoFrameNotDrawnAndAlmostNoDrawnOneAllocates) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "allocations are not counted under the address sanitizer";
#else
    bench::Game game(GetParam());
    eng::Engine& e = game.engine;
    bench::Screen screen;
    ASSERT_TRUE(screen.open(e));
    bool drawing = true;
    e.onRender = [&] {
        if (drawing) screen.drawFrame();
    };
    for (int i = 0; i < kWarmUp; ++i) e.frame(kFrame);

    auto framesAllocating = [&] {
        int count = 0;
        for (int i = 0; i < kFrames; ++i) {
            const long before = bench::threadAllocations();
            e.frame(kFrame);
            count += bench::threadAllocations() != before;
        }
        return count;
    };
    const int drawn = framesAllocating();
    drawing = false;
    const int undrawn = framesAllocating();
    e.onRender = nullptr;
    EXPECT_LE(drawn, kFrames * kMostDrawnAllocating)
        << "drawn frames that allocated, of " << kFrames;
    EXPECT_LE(undrawn, kFrames * kMostUndrawnAllocating)
        << "frames not drawn that allocated, of " << kFrames;
#endif
}

INSTANTIATE_TEST_SUITE_P(Modes, FrameAllocations, ::testing::ValuesIn(bench::kModes),
                         [](const auto& info) { return std::string(info.param); });

} // namespace

#if !defined(__SANITIZE_ADDRESS__)
namespace {

long allocationsOf(const std::function<void()>& f) {
    const long before = bench::threadAllocations();
    f();
    return bench::threadAllocations() - before;
}

} // namespace

// Text never shown before costs nothing once the glyphs of its size are made: a clock, a score in
// colour runs, an outlined and a shadowed label and a popping banner, every text new in every
// frame, drawn on the software screen.
TEST(TextAllocations, LabelsWhoseTextChangesEveryFrameAllocateNothing) {
    struct Shown {
        float size;
        eng::TextEffect effect;
        bool pops;
        const char* format; // %d: the frame's number
    };
    const Shown shown[] = {{52, eng::TextEffect::Outline, false, "%d:%02d"},
                           {40, eng::TextEffect::Shadow, false, "[ff0000]%d[-] : %d"},
                           {24, eng::TextEffect::None, false, "+%d gold %d"},
                           {44, eng::TextEffect::Outline, true, "GOAL %d-%d"}};
    eng::Engine e;
    bench::Screen screen;
    ASSERT_TRUE(screen.open(e));
    std::vector<eng::Label*> labels;
    e.loadScene([&](eng::Scene& scene) {
        eng::GameObject& canvas = scene.create("Canvas");
        canvas.addComponent<eng::Canvas>();
        float y = -250;
        for (const Shown& s : shown) {
            eng::GameObject& o = scene.create("Label", &canvas);
            o.setLocalPosition({0, y += 110, 0});
            auto& l = o.addComponent<eng::Label>();
            l.fontSize = s.size;
            l.effect = s.effect;
            l.text.reserve(64);
            labels.push_back(&l);
        }
    });
    e.onRender = [&] { screen.drawFrame(); };
    char text[64];
    auto show = [&](int frame) {
        for (size_t i = 0; i < labels.size(); ++i) {
            std::snprintf(text, sizeof text, shown[i].format, frame / 60, frame % 60);
            labels[i]->text = text;
            const float pop = shown[i].pops ? 1 + 0.5f * std::sin(frame * 0.3f) : 1;
            labels[i]->gameObject().setLocalScale({pop, pop, 1});
        }
        e.frame(kFrame);
    };
    // The scene's first frames ask for the sizes; the glyphs are made beside them.
    for (int i = 0; i < 30; ++i) show(i);
    for (int i = 0; i < 1000 && !screen.text->atlas()->idle(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    show(30);
    const long before = bench::threadAllocations();
    for (int i = 0; i < kFrames; ++i) show(1000 + i);
    EXPECT_EQ(bench::threadAllocations() - before, 0);
    e.onRender = nullptr;
}

TEST(SpawnAllocations, PickUpsAndBurstsComeFromTheirSparesAndCostNothing) {
    bench::Game game("cpu");
    eng::Engine& e = game.engine;
    for (int i = 0; i < kWarmUp; ++i) e.frame(kFrame);
    auto* m = e.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
    ASSERT_TRUE(m && m->u && m->takenObj);
    eng::GameObject* templates[] = {m->u->YELLOWpowerupballBiggerObj.get(),
                                    m->u->REDpowerupPlayerJumpDecrease.get(),
                                    m->u->GREENpowerupBasketOppIncrease.get(), m->takenObj.get()};
    // Twice round: the spares made with the scene, then the same copies destroyed and kept.
    for (int round = 0; round < 2; ++round) {
        std::vector<eng::GameObject*> copies;
        copies.reserve(std::size(templates));
        for (eng::GameObject* t : templates) {
            ASSERT_NE(t, nullptr);
            long n = allocationsOf([&] {
                copies.push_back(&e.scene().instantiate(*t, {0, 5, 0}, 90));
            });
            EXPECT_EQ(n, 0) << t->name() << ", round " << round;
        }
        e.frame(kFrame);
        for (eng::GameObject* c : copies) e.scene().destroy(c);
        e.frame(kFrame);
    }
}

// A paused match stands still however long the pause lasts: the computer drivers go on looking
// at the same ball every frame and keep nothing more for it.
TEST(PauseAllocations, ALongPauseOfAComputerMatchAllocatesNothing) {
    bench::Game game("cpu");
    eng::Engine& e = game.engine;
    for (int i = 0; i < kWarmUp; ++i) e.frame(kFrame);
    auto* m = e.scene().find(game::obj::kMainObj)->getComponent<game::MainScript>();
    ASSERT_TRUE(m);
    m->canClickBack = true;
    m->stopFunction();
    ASSERT_TRUE(m->stoppedFlag);
    for (int i = 0; i < kWarmUp; ++i) e.frame(kFrame); // the pause screen comes in
    const double stoodAt = e.time().time();
    constexpr int kPauseFrames = 3000; // 50 s, longer than any room the drivers make ahead
    EXPECT_EQ(allocationsOf([&] {
                  for (int i = 0; i < kPauseFrames; ++i) e.frame(kFrame);
              }),
              0);
    EXPECT_EQ(e.time().time(), stoodAt);
}
#endif
