#pragma once
// Builders of the career's parts of the scene.

namespace eng {
class Scene;
}

namespace game {

/// The balance displays of the menu and the result screen, the coin sprites, the three gold
/// panels and the daily-reward calendar; the calendar's daily amounts. Comes after "MainObj".
void buildGoldAndCalendar(eng::Scene& scene);

} // namespace game
