#pragma once
// Placeholder: application services are being written.

namespace eng {
class Engine;

class App {
  public:
    explicit App(Engine& engine) : engine_(engine) {}

  private:
    Engine& engine_;
};
} // namespace eng
