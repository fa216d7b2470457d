/*
 * Turns clock parts or fractional seconds into 100-nanosecond ticks, checking the range in the
 * coarser unit first so that the multiplication to ticks cannot overflow.
 */
#include "engine/classlib/TimeSpan.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace engine {

TimeSpan::TimeSpan(int hours, int minutes, int seconds) {
  constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / kTicksPerSecond;
  constexpr int64_t kMinSeconds = std::numeric_limits<int64_t>::min() / kTicksPerSecond;
  // Widened before multiplying, since large hour counts overflow int. Only the sum is checked, so
  // parts may differ in sign: (1, -30, 0) is 1800 seconds.
  int64_t total = int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds;
  if (total > kMaxSeconds || total < kMinSeconds) {
    throw std::out_of_range("TimeSpan of " + std::to_string(hours) + " h " +
                            std::to_string(minutes) + " min " + std::to_string(seconds) +
                            " s is too long");
  }
  ticks_ = total * kTicksPerSecond;
}

TimeSpan TimeSpan::FromSeconds(double seconds) {
  // NaN would pass both range comparisons below and reach the integer cast, which is undefined for
  // it.
  if (std::isnan(seconds)) throw std::invalid_argument("TimeSpan from NaN seconds");
  // Half a millisecond is added before the cast truncates toward zero.
  double millis = seconds * 1000 + (seconds >= 0 ? 0.5 : -0.5);
  constexpr double kMaxMillis =
      static_cast<double>(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
  constexpr double kMinMillis =
      static_cast<double>(std::numeric_limits<int64_t>::min() / kTicksPerMillisecond);
  if (millis > kMaxMillis || millis < kMinMillis) {
    throw std::overflow_error("TimeSpan of " + std::to_string(seconds) + " s is too long");
  }
  // 0.0625 s becomes 62.5 + 0.5 = 63 ms, or 630000 ticks; -0.0625 s becomes -63 ms.
  return TimeSpan(static_cast<int64_t>(millis) * kTicksPerMillisecond);
}

}  // namespace engine
