#pragma once
// StormFlashes on the thunderstorm's "lightningSource": now and then a strike, which lights the
// camera's view white twice in quick succession and shows one of the bolts in the sky while it
// lasts. The flash and the bolts are the storm's own art, set by its builder; the camera is
// found on "Main Camera" when the storm first shows.

#include "platform/core/script.h"

#include <vector>

namespace eng {
class Camera;
class SpriteRenderer;
} // namespace eng

namespace game {

class StormFlashes : public eng::Script {
  public:
    struct Pulse {
        float start, peak, length; // seconds after the strike, alpha, seconds
    };
    // A strike lights the view twice in quick succession, the second time more softly.
    static constexpr Pulse kStrikePulses[] = {{0, 0.55f, 0.14f}, {0.22f, 0.4f, 0.32f}};
    static constexpr float kStrikeLength = 0.22f + 0.32f;
    static constexpr float kFirstStrikeMin = 1.0f, kFirstStrikeMax = 2.5f;
    static constexpr float kStrikeGapMin = 3.0f, kStrikeGapMax = 7.0f;

    eng::Ref<eng::SpriteRenderer> flash;
    std::vector<eng::Ref<eng::SpriteRenderer>> bolts;
    eng::Ref<eng::Camera> view;

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    static float brightness(float age);
    void coverView();
    void show(float alpha);

    float untilStrike_ = 0;
    float strikeAge_ = -1; // seconds since the strike began; negative between strikes
    size_t bolt_ = 0;
};

} // namespace game
