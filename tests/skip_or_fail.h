// Skipping a test that cannot run here: on a developer's machine it skips; under CI (CI=true, as
// CI systems set it) it fails and says what is missing, so that a machine without a tool or a font
// cannot turn a run green.
#pragma once

#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

namespace test_support {

inline bool InCi() {
  const char* ci = std::getenv("CI");
  return ci != nullptr && (std::string_view(ci) == "true" || std::string_view(ci) == "1");
}

}  // namespace test_support

// Use as GTEST_SKIP: NIMBREL_SKIP_OR_FAIL_IN_CI("fonts-x not installed");
#define NIMBREL_SKIP_OR_FAIL_IN_CI(missing)                                          \
  do {                                                                               \
    if (::test_support::InCi()) FAIL() << (missing) << ": under CI=true this fails"; \
    GTEST_SKIP() << (missing);                                                       \
  } while (false)
