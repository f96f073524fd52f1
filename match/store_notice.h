#pragma once
// StoreNotice: tells the player, in the window, when the preference store was found damaged
// and set aside or cannot be written: the store's short notice shows on a label for a few
// seconds, once per launch (the full report is on stderr).

#include "platform/core/script.h"

namespace eng {
class Label;
}

namespace game {

class StoreNotice : public eng::Script {
  public:
    static constexpr double kShownSeconds = 6;
    eng::Ref<eng::Label> label; // scene data: the label it shows the notice on

  protected:
    void update() override;

  private:
    eng::Routine show();
    bool shown_ = false;
};

} // namespace game
