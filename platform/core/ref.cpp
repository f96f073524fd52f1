/*
 * Nests copy contexts through previous_, so that the innermost one is current, and redirects
 * recorded references once a copy is complete. Contexts must end in reverse order of their making.
 */
#include "platform/core/ref.h"

#include <algorithm>

namespace eng {

void LifeHold::free(Lifetime* life) {
    delete life;
}

CloneContext::CloneContext(CloneRecord& record) : record_(record), previous_(current_) {
    current_ = this;
}
CloneContext::~CloneContext() {
    record_.refs.clear();
    record_.pairs.clear();
    current_ = previous_;
}

void CloneContext::remap() {
    // Stop tracking before assigning, so the fix-ups are not recorded themselves.
    current_ = previous_;
    auto& pairs = record_.pairs;
    using Pair = CloneRecord::Pair;
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.from < b.from; });
    for (RefBase* r : record_.refs) {
        const Object* target = r->object();
        auto it = std::lower_bound(pairs.begin(), pairs.end(), target,
                                   [](const Pair& p, const Object* o) { return p.from < o; });
        // A reference that reads as none or points outside the template matches no pair and is
        // left alone.
        if (it != pairs.end() && it->from == target) r->reset(it->to);
    }
    record_.refs.clear();
    current_ = this;
}

} // namespace eng
