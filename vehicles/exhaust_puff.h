#pragma once
// ExhaustPuff: one puff of smoke spawned from a car's exhaust template; it swells, fades and
// goes. A car puffs several times a second, so a finished puff is switched off and kept with
// its template, to be shown again by the next spawn instead of a new copy.

#include "platform/core/script.h"

#include <cstdint>
#include <vector>

namespace game {

class ExhaustPuff : public eng::Script {
  public:
    /// Seconds from spawn to gone.
    float lifetime = 0.6f;
    /// How many times its start size it has grown by the end.
    float growth = 2.5f;
    /// World units per second it drifts, in world axes.
    eng::Vec2 drift{0, 0.6f};

    ExhaustPuff() = default;
    /// Copies the settings; the copy keeps finished puffs of its own.
    ExhaustPuff(const ExhaustPuff& o)
        : Script(o), lifetime(o.lifetime), growth(o.growth), drift(o.drift) {}
    /// As a new copy starts, for a destroyed copy the scene kept.
    ExhaustPuff& operator=(const ExhaustPuff& o) {
        Script::operator=(o);
        lifetime = o.lifetime;
        growth = o.growth;
        drift = o.drift;
        age_ = 0;
        startScale_ = {};
        origin_.reset();
        finished_.clear();
        shownAgainIn_ = ~std::uint64_t{0};
        return *this;
    }

    /// A puff of the template (an object with an ExhaustPuff) at a world position, under the
    /// parent: a finished one of the template's shown again, else a new copy of it.
    static eng::GameObject& spawn(eng::GameObject& puffTemplate, eng::Vec3 at,
                                  eng::GameObject* parent = nullptr);
    /// Makes the puffs of a template ahead (when its car is made), as many as are ever seen
    /// at once, so that puffing in play allocates nothing.
    static void prepare(eng::GameObject& puffTemplate);

  protected:
    void start() override;
    void update() override;

  private:
    /// Starts again as a new copy of the template would.
    void restart(const eng::GameObject& puffTemplate);
    /// Switched off and handed back to the template it came from.
    void park();

    float age_ = 0;
    eng::Vec3 startScale_;
    /// The template's script, which keeps this puff when it is finished.
    eng::Ref<ExhaustPuff> origin_;
    /// On a template: its finished puffs, waiting to be shown again.
    std::vector<eng::Ref<eng::GameObject>> finished_;
    /// The frame it was shown again in: like a new copy, it is not updated in that frame.
    std::uint64_t shownAgainIn_ = ~std::uint64_t{0};
};

} // namespace game
