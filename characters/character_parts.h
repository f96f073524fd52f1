#pragma once
// Builders of the characters' scenes and parts.

namespace eng {
class Scene;
class GameObject;
} // namespace eng

namespace game {

enum class Side;

/// The fighters' sandbox: a small pitch with a ball, two goals, a kicker and a puncher per
/// side, the kick drivers and the referee (characters/sandbox_scene.cpp).
void buildFightersSandbox(eng::Scene& scene);

/// The two kinds of fighter, as jointed ragdolls standing with their feet at `feet`
/// (characters/fighters_part.cpp). Each is on a layer of its own that does not collide with
/// itself, so its limbs overlap freely while still hitting the other fighters.
eng::GameObject& buildKicker(eng::Scene& scene, Side side, int number, float x, float feet,
                             int layer);
eng::GameObject& buildPuncher(eng::Scene& scene, Side side, int number, float x, float feet,
                              int layer);

} // namespace game
