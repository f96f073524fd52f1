// Frames of the real game scene, drawn on the software renderer as the windowed game draws them
// and not drawn, in each mode. A frame not drawn allocates only at a first of the process or
// the match (a routine's name or a tween seen for the first time, the computer's first plans):
// spawns, pops, goals and celebrations cost nothing. A drawn frame that shows something for
// the first time (a new text, a raster at a new size) may allocate too. Anything allocating
// again and again, frame after frame, makes most frames allocate and fails here. Counted by
// replacing the allocation functions of this test program, so not under the address sanitizer
// (which has its own).

#if !defined(__SANITIZE_ADDRESS__)
#include "bench/alloc_counter.h"
#endif
#include "bench/bench_support.h"
#include "match/main_script.h"
#include "powerups/power_ups.h"
#include "scene/contract.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr int kWarmUp = 120, kFrames = 300;
/// At most this share of the drawn frames may allocate at all: in the first seconds of a match
/// with a zooming camera, about one frame in six starts a raster at a new size or a new text
/// (the clock's next second).
constexpr double kMostDrawnAllocating = 0.22;
/// And of those not drawn (1 or 2 in 300 now, in the first seconds of a match).
constexpr double kMostUndrawnAllocating = 0.01;

class FrameAllocations : public ::testing::TestWithParam<const char*> {};

TEST_P(FrameAllocations, NoFrameNotDrawnAndFewDrawnAllocate) {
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
#endif
