#include "scene/ui_parts.h"

#include "platform/core/scene.h"
#include "platform/ui/widgets.h"

namespace game {

eng::GameObject& canvasRoot(eng::Scene& scene) {
    if (auto* canvas = scene.findRoot("Canvas")) return *canvas;
    auto& canvas = scene.create("Canvas");
    canvas.setLayer(kUiLayer);
    canvas.addComponent<eng::Canvas>();
    return canvas;
}

eng::Panel& addPanel(eng::GameObject& parent, const char* name, float alpha) {
    auto& o = parent.scene().create(name, &parent);
    auto& panel = o.addComponent<eng::Panel>();
    panel.size = {eng::Canvas::kWidth, eng::Canvas::kHeight};
    panel.setAlpha(alpha);
    return panel;
}

} // namespace game
