/*
 * Polls the preference store each frame until it has a notice, then starts one routine that fades
 * the label in, holds it and fades it out.
 */
#include "match/store_notice.h"

#include "platform/core/scene.h"
#include "platform/store/prefs.h"
#include "platform/tweens/tweens.h"
#include "platform/ui/widgets.h"

namespace game {

namespace {
constexpr float kFade = 0.3f;
} // namespace

void StoreNotice::update() {
    if (shown_ || !label || prefs().notice().empty()) return;
    shown_ = true;
    startRoutine("show", show());
}

eng::Routine StoreNotice::show() {
    label->text = prefs().notice();
    label->gameObject().setActive(true);
    tweens().fade(*label, 1, kFade).setRealTime();
    // The wait begins together with the fade-in, so the 6 seconds include its 0.3.
    co_await eng::waitRealSeconds(kShownSeconds);
    if (label) tweens().fade(*label, 0, kFade).setRealTime();
}

} // namespace game
