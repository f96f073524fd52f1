// The goal replay: its director and the panel over the replayed play, with bars above and
// below the picture, the "REPLAY" tag and the hint that a tap skips it; an AlphaGroup over the
// on-screen controls (and their pause buttons) that hides them while the replay shows.
#include "platform/core/scene.h"
#include "platform/ui/widgets.h"
#include "replays/replay_director.h"
#include "replays/replays_parts.h"
#include "scene/contract.h"
#include "scene/ui_parts.h"

#include <string>

namespace game {

namespace {

constexpr float kBarHeight = 56;
constexpr eng::Color kBarColour{0, 0, 0, 0.55f};
// In the top bar, between Blue's score and the pause button.
constexpr eng::Vec2 kTagPlace{-210, 332}, kTagSize{190, 48};
constexpr eng::Color kTagColour{0.86f, 0.12f, 0.16f, 1};
constexpr float kTagText = 34;
constexpr float kHintText = 26;

eng::Panel& addBar(eng::GameObject& parent, std::string_view name, float y) {
    auto& bar = addPanel(parent, name, 1);
    bar.gameObject().setLocalPosition({0, y, 0});
    bar.size = {eng::Canvas::kWidth, kBarHeight};
    bar.showBackground = true;
    bar.color = kBarColour;
    return bar;
}

} // namespace

void buildReplays(eng::Scene& scene) {
    eng::Panel& panel = addPanel(canvasRoot(scene), "ReplayPanel", 1);
    const float barY = (eng::Canvas::kHeight - kBarHeight) / 2;
    addBar(panel.gameObject(), "replayBarTop", barY);
    eng::Panel& bottom = addBar(panel.gameObject(), "replayBarBottom", -barY);
    addTextLabel(bottom.gameObject(), "TAP TO SKIP", kHintText, eng::Canvas::kWidth);

    eng::Panel& tag = addPanel(panel.gameObject(), obj::kReplayTag, 1);
    tag.gameObject().setLocalPosition({kTagPlace, 0});
    tag.size = kTagSize;
    tag.showBackground = true;
    tag.color = kTagColour;
    addTextLabel(tag.gameObject(), "REPLAY", kTagText, kTagSize.x);

    auto& skip = scene.create(std::string(obj::kReplaySkipButton), &panel.gameObject());
    auto& button = skip.addComponent<eng::Button>();
    button.size = {eng::Canvas::kWidth, eng::Canvas::kHeight};
    button.clickHandlers.push_back(std::string(handler::kReplaySkip));
    panel.gameObject().setActive(false);

    auto& director = scene.create(std::string(obj::kReplayDirector)).addComponent<ReplayDirector>();
    director.panel = &panel.gameObject();
    if (eng::GameObject* controls = scene.find(obj::kControlButtonsPanel)) {
        controls->addComponent<eng::AlphaGroup>();
        director.controls = controls;
    }
}

} // namespace game
