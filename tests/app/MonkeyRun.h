#pragma once
// What the random-action tests share: their settings from the environment
// (KELVANE_MONKEY_SEED, KELVANE_MONKEY_ACTIONS, KELVANE_MONKEY_LARGEST), the dice that
// depend on the seed alone, and the report of a broken rule that names the seed, the
// action and how to replay it, with the last actions before it.

#include <QSize>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

// The number in the environment variable `name`, or `fallback` when it is unset or no
// number.
inline uint64_t EnvNumber(const char* name, uint64_t fallback) {
  const char* text = std::getenv(name);
  if (text == nullptr || *text == '\0') {
    return fallback;
  }
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  return *end == '\0' ? value : fallback;
}

// The largest window size the actions choose: KELVANE_MONKEY_LARGEST ("3840x2160") or
// `fallback`.
inline QSize LargestSize(QSize fallback) {
  const char* text = std::getenv("KELVANE_MONKEY_LARGEST");
  int width = 0;
  int height = 0;
  if (text != nullptr && std::sscanf(text, "%dx%d", &width, &height) == 2 && width > 0 &&
      height > 0) {
    return {width, height};
  }
  return fallback;
}

// Choices that depend on the seed alone: the engine's output is fixed by the standard,
// which the library's distributions are not.
class TDice {
 public:
  explicit TDice(uint64_t seed) : engine_(seed) {}
  // 0 .. n - 1.
  int Below(int n) { return static_cast<int>(engine_() % static_cast<uint64_t>(n)); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Percent(int percent) { return Below(100) < percent; }
  template <typename T>
  const T& Of(const std::vector<T>& items) {
    return items[static_cast<size_t>(Below(static_cast<int>(items.size())))];
  }

 private:
  std::mt19937_64 engine_;
};

// The last actions, as a failure lists them.
class TRecentActions {
 public:
  void Add(uint64_t index, const std::string& what) {
    lines_.push_back(std::to_string(index) + ": " + what);
    if (lines_.size() > kKept) {
      lines_.pop_front();
    }
  }
  const std::deque<std::string>& Lines() const { return lines_; }

 private:
  static constexpr size_t kKept = 30;
  std::deque<std::string> lines_;
};

// "seed S, action I (replay with ...): what", the broken rules and the last actions.
inline std::string BrokenRulesReport(uint64_t seed, uint64_t index, const std::string& what,
                                     const std::vector<std::string>& broken,
                                     const TRecentActions& recent) {
  std::ostringstream report;
  report << "seed " << seed << ", action " << index << " (replay with KELVANE_MONKEY_SEED=" << seed
         << " KELVANE_MONKEY_ACTIONS=" << index + 1 << "): " << what << "\n";
  for (const std::string& rule : broken) {
    report << "  broken: " << rule << "\n";
  }
  report << "the last actions:\n";
  for (const std::string& line : recent.Lines()) {
    report << "  " << line << "\n";
  }
  return report.str();
}

}  // namespace apptest
