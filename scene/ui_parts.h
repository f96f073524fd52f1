#pragma once
// Pieces shared by the scene parts that build UI: the one canvas and full-screen panels.

namespace eng {
class GameObject;
class Panel;
class Scene;
} // namespace eng

namespace game {

/// The physics layer of every UI object.
inline constexpr int kUiLayer = 5;

/// The root "Canvas" that every UI part builds under; made by whichever part comes first.
eng::GameObject& canvasRoot(eng::Scene& scene);
/// A panel the size of the canvas, at the given alpha.
eng::Panel& addPanel(eng::GameObject& parent, const char* name, float alpha);

} // namespace game
