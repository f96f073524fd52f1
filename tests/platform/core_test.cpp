/*
 * Checks that advancing an engine three frames counts exactly three.
 */
#include "platform/engine.h"
#include "platform/script.h"

#include <gtest/gtest.h>

using namespace eng;

TEST(Core, Builds) {
    Engine e;
    e.advanceFrames(3);
    EXPECT_EQ(e.time().frameCount(), 3u);
}
