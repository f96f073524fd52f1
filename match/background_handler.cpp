/*
 * Moves the clouds by tweens in timed steps. One glide brings them to their columns; then a
 * routine that starts itself again wraps one column to the left and shifts all the clouds right,
 * three times per cycle. Each step starts from the positions the last one left, so running tweens
 * are completed before a cloud is moved.
 */
#include "match/background_handler.h"

#include "platform/tweens/tweens.h"

#include <array>
#include <string>

namespace game {

namespace {

using Column = std::array<size_t, 3>;
// Clouds of the same column, one per row.
constexpr std::array<Column, 3> kColumns = {{{0, 3, 6}, {1, 4, 7}, {2, 5, 8}}};
// The column put back at the left before each of the three glides of a cycle.
constexpr std::array<size_t, 3> kWrapOrder = {2, 1, 0};

} // namespace

void backgroundHandler::start() {
    animTime = kGlideSeconds;
    if (bulutObjs.size() < kCloudCount) {
        log("backgroundHandler: needs " + std::to_string(kCloudCount) + " clouds, has " +
            std::to_string(bulutObjs.size()));
        return;
    }
    for (const auto& cloud : bulutObjs)
        if (!cloud) return log("backgroundHandler: a cloud is missing");
    scroolAmounth = bulutObjs[2]->localPosition().x - bulutObjs[1]->localPosition().x;
    startRoutine("bgScrollStart", bgScrollStart());
}

void backgroundHandler::glide(size_t cloud, float toX) {
    eng::GameObject* o = bulutObjs[cloud].get();
    if (!o) return;
    eng::Vec3 to = o->localPosition();
    to.x = toX;
    tweens().moveLocal(*o, to, animTime).setEase(eng::Ease::Linear);
}

eng::Routine backgroundHandler::bgScrollStart() {
    // Column 0 goes to x 0, column 1 to 4.694 and column 2 to 9.388, the order that kWrapOrder
    // counts on.
    for (size_t column = 0; column < kColumns.size(); ++column)
        for (size_t cloud : kColumns[column]) glide(cloud, kSpacing * static_cast<float>(column));
    co_await eng::waitSeconds(animTime);
    startRoutine("BgNumeratorScroll", BgNumeratorScroll());
}

eng::Routine backgroundHandler::BgNumeratorScroll() {
    for (size_t wrapped : kWrapOrder) {
        // Land the last glide exactly, so that the columns never drift apart.
        for (const auto& cloud : bulutObjs)
            if (cloud) tweens().kill(*cloud, true);
        // In the first pass column 2 jumps from 9.388 to -4.694. The glide then leaves columns 2,
        // 0 and 1 at 0, 4.694 and 9.388, so column 1 is the next to wrap.
        for (size_t cloud : kColumns[wrapped])
            if (bulutObjs[cloud]) bulutObjs[cloud]->setLocalPosition({-kSpacing, kRowY, 0});
        for (size_t cloud = 0; cloud < kCloudCount; ++cloud)
            if (bulutObjs[cloud]) glide(cloud, bulutObjs[cloud]->localPosition().x + scroolAmounth);
        co_await eng::waitSeconds(animTime);
    }
    startRoutine("BgNumeratorScroll", BgNumeratorScroll());
}

} // namespace game
