/*
 * Checks that an empty Interruption does nothing, that advance meets the point once per
 * interval_bytes of work added up, that a direct call always meets it, and that what the point
 * throws reaches the caller.
 */
#include "base/interruption.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

namespace talvenor::base {
namespace {

TEST(Interruption, AnEmptyOneNeverStopsAnything) {
  const Interruption none;
  EXPECT_FALSE(none);
  EXPECT_NO_THROW(none());
  EXPECT_NO_THROW(none.advance(10 * Interruption::interval_bytes));
}

TEST(Interruption, TextWorkMeetsThePointOnceEachInterval) {
  int calls = 0;
  const Interruption point([&calls] { ++calls; });
  point.advance(Interruption::interval_bytes - 1);
  EXPECT_EQ(calls, 0);
  point.advance(1);
  EXPECT_EQ(calls, 1);
  // Four halves make two more intervals: 1 + 2 = 3 calls.
  for (int i = 0; i < 4; ++i) point.advance(Interruption::interval_bytes / 2);
  EXPECT_EQ(calls, 3);
  point();
  EXPECT_EQ(calls, 4);
}

TEST(Interruption, WhatThePointThrowsTravelsOut) {
  const Interruption stop([] { throw std::runtime_error("stopped"); });
  EXPECT_THROW(stop(), std::runtime_error);
  EXPECT_THROW(stop.advance(Interruption::interval_bytes), std::runtime_error);
}

}  // namespace
}  // namespace talvenor::base
