// MainMenuScript: the daily-reward calendar's screen and its claim.

#include "match/main_script.h"
#include "menus/main_menu_script.h"
#include "platform/tweens/ease.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"
#include "scene/contract.h"

#include <string>

namespace game {

namespace {

constexpr float kScreenIn = 0.25f, kScreenOut = 0.35f, kClaimFade = 0.25f;
constexpr double kCoinsFlying = 1.25;

// Passes a missing screen on as null, so callers need only one test for both screen and group.
eng::AlphaGroup* groupOf(eng::GameObject* screen) {
    return screen ? screen->getComponent<eng::AlphaGroup>() : nullptr;
}

} // namespace

void MainMenuScript::dailyAc() {
    if (auto* group = groupOf(Canvas.get())) {
        tweens().fade(*group, 1, kScreenIn).setEase(eng::Ease::Linear);
        group->interactable = true;
    }
}

void MainMenuScript::closeDailyFull() {
    if (auto* group = groupOf(Canvas.get())) {
        tweens().fade(*group, 0, kScreenOut).setEase(eng::Ease::Linear);
        // Touches are refused at once, while the fade still has 0.35 s to run.
        group->interactable = false;
    }
    if (m) m->dailyRewPanelClose();
}

eng::Routine MainMenuScript::claimclaim(int GoldAmounth) {
    if (!m) co_return;
    // Held false for the whole claim, 0.25 + 1.25 + 0.25 = 1.75 s, and raised again only by the
    // last line.
    m->dailyRewardcanClosable = false;
    if (auto* group = groupOf(Canvas.get()))
        tweens().fade(*group, 0, kClaimFade).setEase(eng::Ease::Linear);
    if (auto* panel = m->calendar().dailyRewPanel.get())
        if (eng::GameObject* got = panel->findDescendant(obj::kDailyGotLabel))
            if (auto* label = got->getComponent<eng::Label>())
                label->text = "YOU GOT [FFff00]" + std::to_string(GoldAmounth) + " [-]COINS!!!";
    co_await eng::waitSeconds(kClaimFade);
    // Tested again because the controller may have gone during the wait.
    if (!m) co_return;
    // Runs as the controller's own routine beside this one. Its end is not awaited: the screen
    // returns after the fixed kCoinsFlying, so a longer coin animation needs that constant raised
    // too.
    m->startRoutine("gainGoldAnimDailyRew", m->gainGoldAnimDailyRew(GoldAmounth));
    co_await eng::waitSeconds(kCoinsFlying);
    if (auto* group = groupOf(Canvas.get()))
        tweens().fade(*group, 1, kClaimFade).setEase(eng::Ease::Linear);
    co_await eng::waitSeconds(kClaimFade);
    if (m) m->dailyRewardcanClosable = true;
}

} // namespace game
