#pragma once
// What the executable runs: the one place that chooses the game's scene, what is set up once
// before it, and which on-screen buttons the game controllers press.

#include "platform/input/input.h"

#include <string_view>
#include <vector>

namespace eng {
class Audio;
class Engine;
class Scene;
} // namespace eng

namespace game {

/// Once per run, before the scene is first built: the sound clips.
void prepareGame(eng::Engine& engine);
/// The game's sound clips into an engine's library: synthesised once per process, when a run
/// first needs their samples, and shared by every engine of the process after that.
void addSharedGameClips(eng::Audio& audio);
/// Builds the scene the game plays (rebuilt by a scene reload).
void buildGameScene(eng::Scene& scene);
/// The sandboxes that can be played instead of the game's scene (--sandbox NAME).
inline constexpr std::string_view kSandboxes[] = {"fighters"};
/// Builds the named sandbox's scene; an unknown name builds the game's scene.
void buildSandboxScene(eng::Scene& scene, std::string_view name);
/// Pad buttons of each side and the on-screen buttons they hold.
std::vector<eng::PadBinding> gamepadBindings();

} // namespace game
