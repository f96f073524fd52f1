#pragma once
// Placeholder: the input model is being written.

namespace eng {
class Input {
  public:
    void endFrame();
};
} // namespace eng
