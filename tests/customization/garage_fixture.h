#pragma once
// The game's scene on a phone's first launch (150 gold), with a finger on the garage's and the
// match settings' buttons: every press goes down and up on the button's centre, as a player's
// would, through whatever lies on top there.

#include "customization/customization.h"
#include "match/pref_keys.h"
#include "platform/core/scene.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"
#include "platform/ui/widgets.h"
#include "tests/career/gold_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace garagetest {

using SlotId = game::Customization::SlotId;
namespace keys = game::keys;

struct GarageScene : goldtest::GoldScene {
    explicit GarageScene(const std::function<void(eng::Prefs&)>& seed = {},
                         std::string prefsPath = "")
        : GoldScene(eng::Platform::Android, std::move(prefsPath), seed) {
        for (int i = 0; i < 30 && !m().startUpDone(); ++i) e.advanceFrames(1);
    }

    game::Customization& c() { return garage(); }
    eng::Prefs& prefs() { return e.prefs(); }

    /// True when the named object is active in the hierarchy and drawn.
    bool shows(std::string_view name) {
        eng::GameObject* o = e.scene().find(name);
        return o && o->activeInHierarchy();
    }
    /// Taps the named button and lets a frame pass; false when no finger could press it.
    bool tap(std::string_view name) {
        eng::GameObject* o = e.scene().find(name);
        auto* b = o ? o->getComponent<eng::Button>() : nullptr;
        if (!b || !b->canPress()) return false;
        eng::Vec2 at = b->rect().center;
        if (e.ui().buttonAt(at) != b) return false;
        e.input().pointerDown(7, at);
        e.advanceFrames(1);
        e.input().pointerUp(7, at);
        e.advanceFrames(1);
        return true;
    }
    /// Opens the garage from the stand-in menu's button and lets its fade finish.
    void open(std::string_view menuButton = "onePlayerButton") {
        ASSERT_TRUE(tap(menuButton)) << menuButton;
        e.advanceSeconds(0.3);
        ASSERT_TRUE(m().redCostimizeEnable);
    }
    std::string text(std::string_view name) {
        eng::GameObject* o = e.scene().find(name);
        auto* l = o ? o->getComponent<eng::Label>() : nullptr;
        return l ? l->text : "(no label)";
    }
    int key(std::string_view k) { return prefs().getInt(k); }
    bool lockStored(int item) {
        return prefs().getInt(keys::formalarLockStatus("Red", "Pivot", item)) != 0;
    }
    /// No slot has a locked item equipped, in memory or in the store.
    bool noLockedEquipped() {
        for (const auto& s : c().slots) {
            int item = prefs().getInt(s.equippedKey);
            if (item < 0 || item >= game::Customization::kLockedItems) return false;
            if (s.locked[static_cast<size_t>(item)]) return false;
            if (prefs().getInt(keys::formalarLockStatus(s.side, s.kind, item)) != 0) return false;
        }
        return true;
    }
};

} // namespace garagetest
