#include "platform/core/ref.h"

#include <algorithm>

namespace eng {

namespace {
CloneContext* g_current = nullptr;
}

CloneContext::CloneContext(CloneRecord& record) : record_(record), previous_(g_current) {
    g_current = this;
}
CloneContext::~CloneContext() {
    record_.refs.clear();
    record_.pairs.clear();
    g_current = previous_;
}
CloneContext* CloneContext::current() {
    return g_current;
}

void CloneContext::remap() {
    // Stop tracking before assigning, so the fix-ups are not recorded themselves.
    g_current = previous_;
    auto& pairs = record_.pairs;
    using Pair = CloneRecord::Pair;
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& a, const Pair& b) { return a.from < b.from; });
    for (RefBase* r : record_.refs) {
        const Object* target = r->object();
        auto it = std::lower_bound(pairs.begin(), pairs.end(), target,
                                   [](const Pair& p, const Object* o) { return p.from < o; });
        if (it != pairs.end() && it->from == target) r->reset(it->to);
    }
    record_.refs.clear();
    g_current = this;
}

} // namespace eng
