#pragma once
// Placeholder: the UI widget model is being written.

namespace eng {
class Engine;

class Ui {
  public:
    explicit Ui(Engine& engine) : engine_(engine) {}

  private:
    Engine& engine_;
};
} // namespace eng
