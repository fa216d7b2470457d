#pragma once
// A time interval in ticks of 100 nanoseconds, as the platform's TimeSpan: the game shows play
// times and countdowns through its components (hours, minutes, seconds of the interval).

#include <compare>
#include <cstdint>

namespace engine {

class TimeSpan {
 public:
  static constexpr int64_t kTicksPerMillisecond = 10000;
  static constexpr int64_t kTicksPerSecond = kTicksPerMillisecond * 1000;
  static constexpr int64_t kTicksPerMinute = kTicksPerSecond * 60;
  static constexpr int64_t kTicksPerHour = kTicksPerMinute * 60;
  static constexpr int64_t kTicksPerDay = kTicksPerHour * 24;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
  // Throws std::out_of_range when the interval does not fit.
  TimeSpan(int hours, int minutes, int seconds);

  // Rounded to whole milliseconds, half away from zero. NaN throws std::invalid_argument; an
  // interval that does not fit (infinities included) throws std::overflow_error.
  static TimeSpan FromSeconds(double seconds);

  int64_t Ticks() const { return ticks_; }
  // Components: whole days, then the rest split into hours (0..23), minutes, seconds (0..59)
  // and milliseconds (0..999). A negative interval has negative components.
  int Days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  int Hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  int Minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  int Seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  int Milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

  // Multiplied by the reciprocal, as the platform does, so the last bit matches it.
  double TotalSeconds() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerSecond); }
  double TotalMinutes() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerMinute); }
  double TotalHours() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerHour); }

  auto operator<=>(const TimeSpan&) const = default;

 private:
  int64_t ticks_ = 0;
};

}  // namespace engine
