#include "customization/customization.h"

#include "match/main_script.h"

namespace game {

void Customization::startCheckSet() {
    auto* m = gameObject().getComponent<MainScript>();
    if (!m) return;
    m->matchSettingsInitialize();
    m->matchSettingsBGinit();
}

} // namespace game
