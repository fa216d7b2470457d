/*
 * Checks the float Color and its byte form Color32: conversion clamps and rounds, while arithmetic
 * on Color treats alpha like the other channels and does not clamp.
 */
#include "engine/math/Color.h"
#include "engine/math/Color32.h"

#include <gtest/gtest.h>

namespace {

using engine::Color;
using engine::Color32;

TEST(ColorTest, Color32RoundsClampedComponents) {
  struct Case {
    float in;
    int out;
  };
  // 0.5 * 255 = 127.5 rounds to the even 128; 0.3 * 255 = 76.5 to 76.
  const Case cases[] = {{0.0f, 0}, {1.0f, 255}, {0.5f, 128}, {0.3f, 76}, {-1.0f, 0}, {1.5f, 255}, {0.002f, 1}};
  for (const Case& c : cases) EXPECT_EQ(Color32(Color(c.in, 0, 0)).r, c.out) << c.in;
  // Every byte value must survive the trip through float, so repeated conversion cannot drift.
  for (int v = 0; v < 256; ++v) {
    Color32 c(static_cast<std::uint8_t>(v), 0, 0, 255);
    EXPECT_EQ(Color32(static_cast<Color>(c)), c) << v;
  }
}

TEST(ColorTest, ArithmeticAndConstants) {
  EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
  EXPECT_EQ(Color().a, 0.0f);
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(Color::Lerp(Color::black(), Color::white(), 3.0f), Color::white());
  // The unclamped form extrapolates past white to 2, where Lerp above stops at its end.
  EXPECT_EQ(Color::LerpUnclamped(Color::clear(), Color::white(), 2.0f), Color(2, 2, 2, 2));
  EXPECT_EQ(Color::red() + Color::green(), Color(1, 1, 0, 2));
  EXPECT_EQ(Color::white() * Color(0.5f, 0.25f, 1, 0), Color(0.5f, 0.25f, 1, 0));
  EXPECT_EQ(Color::white() / 2.0f, 0.5f * Color::white());
  EXPECT_NEAR(Color::white().grayscale(), 1.0f, 1e-6f);
  EXPECT_EQ(Color::grey(), Color::gray());
  // The named yellow is deliberately not equal to full red and green, so the two are not
  // interchangeable.
  EXPECT_NE(Color::yellow(), Color(1, 1, 0));
}

}  // namespace
