/*
 * Copies each logged line into a ring of reused strings, after echoing it if asked, and searches
 * the lines still held.
 */
#include "platform/core/log.h"

#include <cstdio>

namespace eng {

RecentLines::RecentLines(size_t keep, size_t lineRoom) : lines_(keep) {
    for (std::string& s : lines_) s.reserve(lineRoom);
}

void RecentLines::push(std::string_view line) {
    if (count_ < lines_.size()) {
        lines_[(first_ + count_++) % lines_.size()].assign(line);
    } else {
        // The oldest line becomes the newest: with 3 slots and first_ at 2, slot 2 is overwritten
        // and first_ wraps to 0.
        lines_[first_].assign(line);
        first_ = (first_ + 1) % lines_.size();
    }
}

void Log::line(std::string_view text) {
    if (echo) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    recent_.push(text);
}

bool Log::contains(std::string_view text) const {
    for (auto& l : recent_)
        if (l.find(text) != std::string::npos) return true;
    return false;
}

} // namespace eng
