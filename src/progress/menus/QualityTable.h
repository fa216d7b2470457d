#pragma once
// What each saved quality setting stands for: the engine's quality level and the scene content
// that QualityApplier switches. Settings count from 1 (best) to 4 (lowest); engine levels 1 and 2
// are never chosen.

#include <array>

namespace progress {

struct QualityRow {
  int setting;
  int engineLevel;  // index into the build's six levels, 0 fastest to 5 finest
  bool detailFirst;
  bool detailSecond;
  bool effectOn;
};

struct QualityTable {
  static constexpr std::array<QualityRow, 4> kRows = {{
      {1, 5, true, true, true},
      {2, 4, false, true, true},
      {3, 3, false, false, false},
      {4, 0, false, false, false},
  }};

  // Null for a setting outside 1 to 4 (a stored 0 means never chosen).
  static constexpr const QualityRow* Find(int setting) {
    for (const QualityRow& row : kRows)
      if (row.setting == setting) return &row;
    return nullptr;
  }
};

}  // namespace progress
