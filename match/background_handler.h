#pragma once
// backgroundHandler: the slowly drifting clouds, three rows of three (clouds 0-2, 3-5, 6-8).
// Every animTime seconds each cloud glides one spacing to the right; the one that has left on
// the right is first put back at the left, so the rows scroll for ever.

#include "platform/core/script.h"

#include <vector>

namespace game {

class backgroundHandler : public eng::Script {
  public:
    static constexpr int kCloudCount = 9;
    static constexpr float kSpacing = 4.694f; // local x between two columns
    static constexpr float kRowY = 0.877f;    // local y of every cloud in its row
    static constexpr float kGlideSeconds = 26;

    std::vector<eng::Ref<eng::GameObject>> bulutObjs;
    float animTime = 5;           // seconds per glide (set at start)
    float scroolAmounth = 4.694f; // local x of one glide (measured at start)

  protected:
    void start() override;

  private:
    // Timed routines: the first glide into the columns, then the endless conveyor.
    eng::Routine bgScrollStart();
    eng::Routine BgNumeratorScroll();

    void glide(size_t cloud, float toX);
};

} // namespace game
