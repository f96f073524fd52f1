#pragma once
// Placeholder: the tween service is being written.

namespace eng {
class Engine;

class Tweens {
  public:
    explicit Tweens(Engine& engine) : engine_(engine) {}
    void advance();
    void clear();

  private:
    Engine& engine_;
};
} // namespace eng
