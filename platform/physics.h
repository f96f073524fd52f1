#pragma once
// Placeholder: the physics service (Box2D) is being written.

namespace eng {
class Engine;
class GameObject;

class Physics {
  public:
    explicit Physics(Engine& engine) : engine_(engine) {}
    void step(float dt);
    void clear();
    void onLayerChanged(GameObject& object);

  private:
    Engine& engine_;
};
} // namespace eng
