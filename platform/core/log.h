#pragma once
// The game's debug log: short lines at state changes. Printed to stderr when echo is on; the
// most recent lines are kept so that tests can look for one.

#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// The most recent lines, oldest first: a ring of strings made with room for a line of usual
/// length, a new line written over the oldest, so that logging in play allocates nothing.
class RecentLines {
  public:
    RecentLines(size_t keep, size_t lineRoom);

    class Iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        Iterator() = default;
        Iterator(const RecentLines* lines, size_t i) : lines_(lines), i_(i) {}
        reference operator*() const { return (*lines_)[i_]; }
        pointer operator->() const { return &(*lines_)[i_]; }
        Iterator& operator++() {
            ++i_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++i_;
            return before;
        }
        bool operator==(const Iterator& o) const { return i_ == o.i_; }

      private:
        const RecentLines* lines_ = nullptr;
        size_t i_ = 0;
    };

    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const std::string& operator[](size_t i) const { return lines_[(first_ + i) % lines_.size()]; }
    const std::string& back() const { return (*this)[count_ - 1]; }
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, count_}; }
    /// Adds a line, dropping the oldest when the ring is full.
    void push(std::string_view line);
    void clear() { first_ = count_ = 0; }

  private:
    std::vector<std::string> lines_;
    size_t first_ = 0, count_ = 0;
};

class Log {
  public:
    void line(std::string_view text);
    bool contains(std::string_view text) const;
    const RecentLines& recent() const { return recent_; }
    void clearRecent() { recent_.clear(); }

    bool echo = false;
    static constexpr size_t kKeep = 512;

  private:
    RecentLines recent_{kKeep, 96};
};

} // namespace eng
