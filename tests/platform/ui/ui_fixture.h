#pragma once
// Helpers for tests that build a canvas of widgets and press its buttons.

#include "platform/core/engine.h"
#include "platform/ui/widgets.h"

#include <string>

namespace uitest {

/// How often a button's direct callbacks ran.
struct Counts {
    int press = 0, release = 0, click = 0;
    bool operator==(const Counts&) const = default;
};

inline eng::GameObject& makeCanvas(eng::Engine& e, std::string name = "Canvas") {
    auto& root = e.scene().create(std::move(name));
    root.addComponent<eng::Canvas>();
    return root;
}

/// A 100 x 100 button at (x, y) that counts its callbacks.
inline eng::Button& makeButton(eng::GameObject& parent, std::string name, float x, float y,
                               Counts& counts) {
    auto& o = parent.scene().create(std::move(name), &parent);
    o.setLocalPosition({x, y});
    auto& b = o.addComponent<eng::Button>();
    b.size = {100, 100};
    b.onPress = [&counts] { ++counts.press; };
    b.onRelease = [&counts] { ++counts.release; };
    b.onClick = [&counts] { ++counts.click; };
    return b;
}

} // namespace uitest
