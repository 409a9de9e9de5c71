// The start-up pairs: a warm-up run of each side, then pairs whose order alternates; a run that
// passes its deadline leaves both sides without samples, so that no ratio pairs runs of two
// different pairs.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/child_process.h"
#include "support/startup_pairs.h"

namespace {

class StartupPairsTest : public testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/nimbrel_pairs.XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // A side whose runs append `name` to the log and print a time that has already passed.
  bench::StartupSide Side(const std::string& name, const std::string& then = "") const {
    return {{"/bin/sh", "-c", "echo " + name + " >> " + dir_ + "/log; " + then + "echo 1"},
            [](const std::string&) { return static_cast<double>(bench::MonotonicNanoseconds()); }};
  }

  std::string Log() const {
    std::ifstream log(dir_ + "/log");
    return {std::istreambuf_iterator<char>(log), {}};
  }

  std::string dir_;
};

TEST_F(StartupPairsTest, WarmsBothThenAlternatesWhichGoesFirst) {
  const auto [a, b] = bench::RunStartupPairs(Side("a"), Side("b"), 3);
  EXPECT_EQ(Log(), "a\nb\n" "a\nb\n" "b\na\n" "a\nb\n");
  for (const bench::StartupSamples& side : {a, b}) {
    ASSERT_EQ(side.first_paint_ms.size(), 3u);
    ASSERT_EQ(side.peak_mib.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      EXPECT_GT(side.first_paint_ms[i], 0);
      EXPECT_GT(side.peak_mib[i], 0);
    }
  }
}

TEST_F(StartupPairsTest, ARunPastItsDeadlineLeavesNoSamples) {
  // b hangs from its second run on, the first of the pairs: a has already been measured there.
  const std::string hang = "[ -e " + dir_ + "/warm ] && exec /bin/sleep 1000; touch " + dir_ +
                           "/warm; ";
  const auto [a, b] = bench::RunStartupPairs(Side("a"), Side("b", hang), 3, 1);
  EXPECT_EQ(Log(), "a\nb\n" "a\nb\n");
  EXPECT_TRUE(a.first_paint_ms.empty() && a.peak_mib.empty());
  EXPECT_TRUE(b.first_paint_ms.empty() && b.peak_mib.empty());
}

}  // namespace
