/*
 * Shows and hides the control layouts by fading the widget on each layout's object. The public
 * fades all end in fade(), which finds the object by name under the panel, switches it on before a
 * fade-in and off once a fade-out has finished. When the panel, the object or its widget is
 * missing, a log line is written and nothing fades.
 */
#include "match/control_layouts.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>
#include <string_view>

namespace game {

namespace {

std::string_view nameOf(ControlLayout layout) {
    switch (layout) {
    case ControlLayout::OnePlayerOneButton:
        return obj::kOnePlayerOneButtonMode;
    case ControlLayout::OnePlayerTwoButtons:
        return obj::kOnePlayerTwoButtonsMode;
    case ControlLayout::TwoPlayersOneButton:
        return obj::kTwoPlayersOneButtonMode;
    case ControlLayout::TwoPlayersTwoButtons:
        return obj::kTwoPlayersTwoButtonsMode;
    case ControlLayout::CpuVsCpu:
        return obj::kCpuVsCpuModeButtons;
    case ControlLayout::PenaltyOneButton:
        return obj::kPenaltyModeOneButtonMode;
    case ControlLayout::MultiplayerRedOneButton:
        return obj::kMultiplayerRedOneButtonMode;
    case ControlLayout::MultiplayerRedTwoButtons:
        return obj::kMultiplayerRedTwoButtonsMode;
    case ControlLayout::MultiplayerBlueOneButton:
        return obj::kMultiplayerBlueOneButtonMode;
    case ControlLayout::MultiplayerBlueTwoButtons:
        return obj::kMultiplayerBlueTwoButtonsMode;
    }
    return {};
}

} // namespace

ControlLayouts::ControlLayouts(eng::Engine& engine, eng::GameObject* panel)
    : engine_(&engine), panel_(panel) {}

eng::GameObject* ControlLayouts::layout(ControlLayout layout) const {
    return panel_ ? panel_->findChild(nameOf(layout)) : nullptr;
}

void ControlLayouts::fadeIn(ControlLayout layout) {
    fade(layout, 1);
}

void ControlLayouts::fadeOut(ControlLayout layout) {
    fade(layout, 0);
}

void ControlLayouts::fadeAllOut() {
    // Layouts that are already hidden go through the fade as well, and each missing one logs its
    // own line.
    for (ControlLayout l : kAll) fadeOut(l);
}

void ControlLayouts::fade(ControlLayout which, float alpha) {
    if (!engine_) return;
    eng::GameObject* o = layout(which);
    auto* look = o ? o->getComponent<eng::Widget>() : nullptr;
    if (!look) return engine_->log().line("no control layout " + std::string(nameOf(which)));
    if (alpha > 0) o->setActive(true);
    eng::Tween tween = engine_->tweens().fade(*look, alpha, kFade);
    // At time scale 0 a tween on game time would stand still, and a fade-out would not reach the
    // step that deactivates the layout. The scale is read once, as the fade starts.
    if (engine_->time().timeScale() == 0) tween.setRealTime(); // the pause freezes game time
    // A fade-in started meanwhile replaces this tween, and with it the deactivation.
    if (alpha <= 0)
        tween.onComplete([hidden = eng::Ref<eng::GameObject>(o)] {
            // The reference is tested because the object may be destroyed before the fade ends.
            if (hidden) hidden->setActive(false);
        });
}

} // namespace game
