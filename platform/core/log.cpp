#include "platform/core/log.h"

#include <cstdio>

namespace eng {

void Log::line(std::string_view text) {
    if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    recent_.emplace_back(text);
    if (recent_.size() > kKeep) recent_.pop_front();
}

bool Log::contains(std::string_view text) const {
    for (auto& l : recent_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace eng
