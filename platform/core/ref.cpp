#include "platform/core/ref.h"

#include <algorithm>

namespace eng {

namespace {
CloneContext* g_current = nullptr;
}

CloneContext::CloneContext() : previous_(g_current) {
    g_current = this;
}
CloneContext::~CloneContext() {
    g_current = previous_;
}
CloneContext* CloneContext::current() {
    return g_current;
}

void CloneContext::remap() {
    // Stop tracking before assigning, so the fix-ups are not recorded themselves.
    g_current = previous_;
    std::sort(pairs_.begin(), pairs_.end(),
              [](const Pair& a, const Pair& b) { return a.from < b.from; });
    for (RefBase* r : refs_) {
        const Object* target = r->object();
        auto it = std::lower_bound(pairs_.begin(), pairs_.end(), target,
                                   [](const Pair& p, const Object* o) { return p.from < o; });
        if (it != pairs_.end() && it->from == target) r->reset(it->to);
    }
    refs_.clear();
    g_current = this;
}

} // namespace eng
