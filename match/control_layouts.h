#pragma once
// ControlLayouts: the ten control-button layouts under "ControlButtonsPanel", each faded in or
// out over 0.1 s. A layout is active only while it is shown, so that the buttons of a hidden
// layout catch neither touches nor the keys bound to them. The match controller holds one and
// keeps the game's In / Out operation names as one-line forwards to it.

#include "platform/core/ref.h"

#include <array>

namespace eng {
class Engine;
class GameObject;
} // namespace eng

namespace game {

enum class ControlLayout {
    OnePlayerOneButton,
    OnePlayerTwoButtons,
    TwoPlayersOneButton,
    TwoPlayersTwoButtons,
    CpuVsCpu,
    PenaltyOneButton,
    MultiplayerRedOneButton,
    MultiplayerRedTwoButtons,
    MultiplayerBlueOneButton,
    MultiplayerBlueTwoButtons,
};

class ControlLayouts {
  public:
    static constexpr float kFade = 0.1f;
    static constexpr std::array kAll = {ControlLayout::OnePlayerOneButton,
                                        ControlLayout::OnePlayerTwoButtons,
                                        ControlLayout::TwoPlayersOneButton,
                                        ControlLayout::TwoPlayersTwoButtons,
                                        ControlLayout::CpuVsCpu,
                                        ControlLayout::PenaltyOneButton,
                                        ControlLayout::MultiplayerRedOneButton,
                                        ControlLayout::MultiplayerRedTwoButtons,
                                        ControlLayout::MultiplayerBlueOneButton,
                                        ControlLayout::MultiplayerBlueTwoButtons};

    /// Without a panel every fade does nothing (a controller that has not woken yet).
    ControlLayouts() = default;
    /// The layouts are the panel's children by their contract names; a missing one is
    /// logged when it is faded.
    ControlLayouts(eng::Engine& engine, eng::GameObject* panel);

    /// Activates the layout and fades it in.
    void fadeIn(ControlLayout layout);
    /// Fades the layout out and deactivates it once hidden, unless a fade-in came meanwhile.
    void fadeOut(ControlLayout layout);
    void fadeAllOut();

    /// The layout's object (inactive ones too), or null.
    eng::GameObject* layout(ControlLayout layout) const;

  private:
    void fade(ControlLayout layout, float alpha);

    eng::Engine* engine_ = nullptr;
    eng::Ref<eng::GameObject> panel_;
};

} // namespace game
