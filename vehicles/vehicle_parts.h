#pragma once
// The vehicles' parts of the scene, each built with its scripts by its own builder: the car
// templates, the on-screen controls, the tyre launchers, the goal dampers and the computer
// driver.

#include "platform/core/math.h"

namespace eng {
class GameObject;
class Scene;
} // namespace eng

namespace game {

void buildCarTemplates(eng::Scene& scene);     // vehicles/car_templates_part.cpp
void buildControls(eng::Scene& scene);         // vehicles/controls_part.cpp
void buildLaunchers(eng::Scene& scene);        // vehicles/launchers_part.cpp
void buildCarAI(eng::Scene& scene);            // vehicles/car_ai_part.cpp
void buildCarWatchdog(eng::Scene& scene);      // vehicles/car_ai_part.cpp; after the ball's
void buildCarCrashParticle(eng::Scene& scene); // vehicles/crash_particle_part.cpp

/// The damper of a goal mouth (vehicles/damper_part.cpp): a trigger box of that size at that
/// local position in the mouth, which slows the ball in play. Built with the mouth.
void buildDamper(eng::GameObject& mouth, bool red, eng::Vec2 localCentre, eng::Vec2 size);

} // namespace game
