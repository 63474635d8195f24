// Comparing vector lists in tests, on VECLIST::Compare: SameVectors demands
// every element byte for byte, NearVectors the same kinds and ends within a
// tolerance. A failure names the first difference and prints both lists in
// the shape notation; PrintTo lets GoogleTest print a list the same way.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "geometry/veclist.h"

::testing::AssertionResult SameVectors(const VECLIST& a, const VECLIST& b);
::testing::AssertionResult NearVectors(const VECLIST& a, const VECLIST& b, double tolerance);

void PrintTo(const VECLIST& list, std::ostream* os);
