// "StoreNotice": the line at the top of the window that tells the player the settings store
// was set aside or cannot be written.
#include "match/match_parts.h"
#include "match/store_notice.h"
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {
constexpr eng::Vec2 kPlace{0, -290}; // under the menu's buttons, over the pitch
constexpr float kFontSize = 24, kWidth = 1100;
} // namespace

void buildStoreNotice(eng::Scene& scene) {
    auto& o = scene.create(std::string(obj::kStoreNotice), &canvasRoot(scene));
    o.setLocalPosition({kPlace, 0});
    auto& label = o.addComponent<eng::Label>();
    label.fontSize = kFontSize;
    label.size = {kWidth, kFontSize * 1.4f};
    label.effect = eng::TextEffect::Outline;
    label.markup = false;
    label.setAlpha(0);
    o.addComponent<StoreNotice>().label = &label;
}

} // namespace game
