// The spark burst of two cars crashing into each other: one emitter, moved to the contact
// point and shown for a moment by the car that felt the crash (CarController2D).

#include "platform/core/scene.h"
#include "platform/render/render.h"
#include "scene/contract.h"
#include "vehicles/vehicle_parts.h"

#include <string>

namespace game {

namespace {
constexpr int kCrashParticleOrder = 40; // over the cars and the ball
} // namespace

void buildCarCrashParticle(eng::Scene& scene) {
    auto& crash = scene.create(std::string(obj::kCarCrashParticle));
    crash.addComponent<eng::ParticleEmitter>(eng::particle_looks::sparks(), kCrashParticleOrder);
    crash.setActive(false);
}

} // namespace game
