/*
 * Compares two vector lists through VECLIST::Compare and turns the answer into a GoogleTest
 * result. SameVectors and NearVectors differ just in the exact flag and tolerance they pass to
 * CompareLists, and failures and PrintTo share the ShapeText notation.
 */
#include "tests/support/VecListCompare.h"

#include <string>

#include "tests/support/ShapeNotation.h"

namespace {

::testing::AssertionResult CompareLists(const VECLIST& a, const VECLIST& b, bool exact,
                                        double tolerance) {
  std::string message;
  // The casts are needed because Compare is called on, and given, non-const lists.
  if (const_cast<VECLIST&>(a).Compare(const_cast<VECLIST*>(&b), exact, &message, tolerance,
                                      !exact))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << message << "\n  first:  " << ShapeText(a)
                                       << "\n  second: " << ShapeText(b);
}

}  // namespace

::testing::AssertionResult SameVectors(const VECLIST& a, const VECLIST& b) {
  return CompareLists(a, b, true, 0);
}

::testing::AssertionResult NearVectors(const VECLIST& a, const VECLIST& b, double tolerance) {
  return CompareLists(a, b, false, tolerance);
}

void PrintTo(const VECLIST& list, std::ostream* os) { *os << '"' << ShapeText(list) << '"'; }
