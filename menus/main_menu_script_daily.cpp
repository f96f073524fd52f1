// MainMenuScript: the daily-reward calendar's screen effects.

#include "match/main_script.h"
#include "menus/main_menu_script.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {
constexpr double kClaimLock = 1.75;
} // namespace

void MainMenuScript::dailyAc() {
    log("daily reward calendar open");
}

eng::Routine MainMenuScript::claimclaim(int amount) {
    if (!m) co_return;
    m->dailyRewardcanClosable = false;
    if (auto* panel = m->calendar().dailyRewPanel.get())
        for (size_t i = 0; i < panel->childCount(); ++i)
            if (panel->child(i)->name() == obj::kDailyGotLabel)
                if (auto* label = panel->child(i)->getComponent<eng::Label>())
                    label->text = "YOU GOT [FFff00]" + std::to_string(amount) + " [-]COINS!!!";
    m->startRoutine("gainGoldAnimDailyRew", m->gainGoldAnimDailyRew(amount));
    co_await eng::waitSeconds(kClaimLock);
    if (m) m->dailyRewardcanClosable = true;
}

void MainMenuScript::closeDailyFull() {
    if (m) m->dailyRewPanelClose();
}

} // namespace game
