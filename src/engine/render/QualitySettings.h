#pragma once
// The build's graphics quality levels: six, by index from the fastest (0) to the finest (5).
// Headless, a level changes nothing else; the game reads back what it set.

#include <string>
#include <vector>

namespace engine {

enum class QualityLevel { Fastest = 0, Fast = 1, Simple = 2, Good = 3, Beautiful = 4, Fantastic = 5 };

class QualitySettings {
 public:
  static const std::vector<std::string>& names();
  static int GetQualityLevel() { return level_; }
  // A level outside the list is clamped into it, as on the platform.
  static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
  // The same levels as an enumeration; setting it applies the expensive changes too.
  static QualityLevel currentLevel() { return static_cast<QualityLevel>(level_); }
  static void SetCurrentLevel(QualityLevel level) { SetQualityLevel(static_cast<int>(level), true); }
  // Whether the last change asked for the expensive changes (anti-aliasing and the like).
  static bool lastChangeWasExpensive() { return expensive_; }

  static void Reset();

 private:
  // A desktop build starts at the finest level.
  static constexpr int kDefaultLevel = 5;
  static inline int level_ = kDefaultLevel;
  static inline bool expensive_ = false;
};

}  // namespace engine
