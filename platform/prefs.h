#pragma once
// Placeholder: the preference store is being written.

#include <string>

namespace eng {
class Log;

class Prefs {
  public:
    Prefs(Log& log, std::string path) : log_(log), path_(std::move(path)) {}

  private:
    Log& log_;
    std::string path_;
};
} // namespace eng
