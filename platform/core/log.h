#pragma once
// The game's debug log: short lines at state changes. Printed to stderr when echo is on; the
// most recent lines are kept so that tests can look for one.

#include <deque>
#include <string>
#include <string_view>

namespace eng {

class Log {
  public:
    void line(std::string_view text);
    bool contains(std::string_view text) const;
    const std::deque<std::string>& recent() const { return recent_; }
    void clearRecent() { recent_.clear(); }

    bool echo = false;
    static constexpr size_t kKeep = 512;

  private:
    std::deque<std::string> recent_;
};

} // namespace eng
