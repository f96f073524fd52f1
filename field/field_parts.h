#pragma once
// The field's parts of the scene: the camera, the sound objects and the ball, each built with
// its scripts by its own builder.

namespace eng {
class Scene;
}

namespace game {

void buildCamera(eng::Scene& scene);       // field/camera_part.cpp
void buildSoundObjects(eng::Scene& scene); // field/sound_part.cpp
void buildBall(eng::Scene& scene);         // field/ball_part.cpp
/// The marker of the ball out of the camera's view; after every part that moves the camera.
void buildBallMarker(eng::Scene& scene); // field/ball_marker_part.cpp

} // namespace game
