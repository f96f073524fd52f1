#pragma once
// CountryCursor on "countrypickPanel": the flag chosen with keys or a pad. The arrows (or the
// d-pad) move a frame over the grid of flags and Enter, Space or pad A presses the framed flag,
// as a finger would; the panel is worked without a pointer.

#include "platform/core/script.h"

namespace game {

class MainScript;

class CountryCursor : public eng::Script {
  public:
    /// Flags per row of the grid.
    int columns = 6;
    /// The frame drawn around the focused flag.
    eng::Ref<eng::GameObject> frame;

  protected:
    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    void move(int step);
    void place();
    eng::GameObject* flag(int i) const;
    int count() const;
    int focus_ = 0;
    eng::Ref<MainScript> m;
};

} // namespace game
