// "Clouds": three rows of three clouds drifting over the sky, moved along by the conveyor
// script backgroundHandler.
#include "match/background_handler.h"
#include "match/match_parts.h"
#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "scene/contract.h"

#include <array>
#include <string>

namespace game {

namespace {

// Each row is scaled so that its columns, from the re-entry point at local x -4.694 to the last
// at 9.388, reach beyond what the following camera can see: a cloud jumps back unseen.
struct CloudRow {
    float y, scale, offsetX;
    eng::Vec2 cloudSize; // world units
};
constexpr std::array<CloudRow, 3> kCloudRows = {{
    {12.4f, 6.5f, 0, {9, 3.4f}},
    {9.6f, 6.2f, 3, {7.4f, 2.8f}},
    {6.9f, 6.8f, -4, {6, 2.3f}},
}};
constexpr float kCloudDepth = 55;
constexpr int kCloudOrder = -90; // over the sky, behind the floodlights and the scenery
constexpr eng::Color kCloudTint{1, 1, 1, 0.9f};

} // namespace

void buildClouds(eng::Scene& scene) {
    auto& clouds = scene.create(std::string(obj::kClouds));
    auto& conveyor = clouds.addComponent<backgroundHandler>();
    constexpr float kRowMiddle = backgroundHandler::kSpacing; // of -4.694 .. 9.388, halved
    for (size_t row = 0; row < kCloudRows.size(); ++row) {
        const CloudRow& desc = kCloudRows[row];
        auto& r = scene.create("cloudRow" + std::to_string(row + 1), &clouds);
        r.setPosition({desc.offsetX - desc.scale * kRowMiddle / 2, desc.y, kCloudDepth});
        r.setLocalScale({desc.scale, desc.scale, 1});
        for (int column = 0; column < 3; ++column) {
            auto& c = scene.create("cloud" + std::to_string(row * 3 + column), &r);
            c.setLocalPosition({backgroundHandler::kSpacing * static_cast<float>(column),
                                backgroundHandler::kRowY, 0});
            if ((row + column) % 2) c.setLocalScale({-1, 1, 1}); // mirrored, for variety
            auto& look = c.addComponent<eng::SpriteRenderer>("cloud", kCloudOrder, kCloudTint);
            look.size = desc.cloudSize / desc.scale;
            conveyor.bulutObjs.push_back(&c);
        }
    }
}

} // namespace game
