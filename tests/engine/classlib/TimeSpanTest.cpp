/*
 * Checks TimeSpan from both ways in, FromSeconds and the hours, minutes, seconds constructor,
 * through the tick count they share to the component and total getters. The expected values fix
 * ten million ticks to the second. Component getters give the whole parts of the interval, while
 * the Total getters give all of it in one unit. Input that cannot become a tick count throws
 * instead of wrapping.
 */
#include "engine/classlib/TimeSpan.h"
#include "support/EngineTest.h"

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

using engine::TimeSpan;

class TimeSpanTest : public lantern_test::EngineTest {};

TEST_F(TimeSpanTest, FromSecondsRoundsToMillisecondsAwayFromZero) {
  struct Case {
    double seconds;
    int64_t ticks;
  };
  // Rounding happens in milliseconds before the change to ticks: 0.0015 s is 1.5 ms, which goes to
  // 2 ms and so 20,000 ticks.
  const Case cases[] = {
      {1.5, 15'000'000}, {0.0004, 0},          {0.0005, 10'000},       {-0.0005, -10'000},
      {0.0015, 20'000},  {2.0005, 20'010'000}, {-1.0004, -10'000'000}, {0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Ticks(), c.ticks) << c.seconds;
}

TEST_F(TimeSpanTest, ComponentsSplitTheInterval) {
  struct Case {
    TimeSpan span;
    int days, hours, minutes, seconds, milliseconds;
  };
  // Constructor arguments may overflow their unit or differ in sign, since only their sum counts:
  // 25 h + 70 min + 70 s is 1 day 2:11:10, and -1 min + 30 s is -30 s. A negative span has no
  // positive components.
  const Case cases[] = {
      {TimeSpan::FromSeconds(3661.5), 0, 1, 1, 1, 500},
      {TimeSpan::FromSeconds(90061.25), 1, 1, 1, 1, 250},
      {TimeSpan::FromSeconds(-3661.5), 0, -1, -1, -1, -500},
      {TimeSpan(25, 70, 70), 1, 2, 11, 10, 0},
      {TimeSpan(0, 0, 59), 0, 0, 0, 59, 0},
      {TimeSpan(0, -1, 30), 0, 0, 0, -30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.span.Ticks());
    EXPECT_EQ(c.span.Days(), c.days);
    EXPECT_EQ(c.span.Hours(), c.hours);
    EXPECT_EQ(c.span.Minutes(), c.minutes);
    EXPECT_EQ(c.span.Seconds(), c.seconds);
    EXPECT_EQ(c.span.Milliseconds(), c.milliseconds);
  }
}

TEST_F(TimeSpanTest, TotalsAreFractional) {
  TimeSpan span(1, 30, 0);
  EXPECT_EQ(span.TotalHours(), 1.5);
  EXPECT_EQ(span.TotalMinutes(), 90.0);
  EXPECT_EQ(span.TotalSeconds(), 5400.0);
  EXPECT_EQ(TimeSpan::FromSeconds(-0.25).TotalSeconds(), -0.25);
  // Ticks times the reciprocal of ticks per second, not a division: a tenth is a bit short.
  EXPECT_EQ(TimeSpan::FromSeconds(0.1).TotalSeconds(), 0.09999999999999999);
}

TEST_F(TimeSpanTest, IntervalsThatDoNotFitThrow) {
  EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);
  EXPECT_THROW(TimeSpan::FromSeconds(1e300), std::overflow_error);
  EXPECT_THROW(TimeSpan::FromSeconds(-std::numeric_limits<double>::infinity()),
               std::overflow_error);
  EXPECT_THROW(TimeSpan(INT_MAX, INT_MAX, INT_MAX), std::out_of_range);
  EXPECT_NO_THROW(TimeSpan(256'000'000, 0, 0));  // about 29000 years, the largest span is 29227
  // 257,000,000 h is about 9.25e18 ticks, just past the 64-bit limit of about 9.22e18; 256,000,000
  // h is 9.216e18.
  EXPECT_THROW(TimeSpan(257'000'000, 0, 0), std::out_of_range);
}

}  // namespace
