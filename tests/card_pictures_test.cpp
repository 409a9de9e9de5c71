// Tests of the 101 picture accessors: names, one load per picture, no caching of a failed load.
//
// The cache lives for the process, so the tests that count loads run in a fresh copy of the test
// program (a death test in the "threadsafe" style re-executes it), where no picture has been
// loaded yet. Each such child checks, prints what failed, and exits 0 only when all held.
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exceptions.h"
#include "platform/picture.h"
#include "play/card_pictures.h"
#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

using platform::PicturePtr;

// Checks made in a child process: a failed one is printed; Finish() exits with the verdict.
class ChildChecks {
 public:
  // A failure is recorded, not thrown, so one child run reports every broken check. The parent's
  // empty pattern matches any output, so only the exit code decides.
  void Check(bool ok, const std::string& what) {
    if (ok) return;
    ++failures_;
    std::fprintf(stderr, "FAILED: %s\n", what.c_str());
  }
  // stderr is flushed by hand, because std::_Exit ends the child without running destructors or
  // atexit handlers, and flushing streams there is up to the implementation.
  [[noreturn]] void Finish() {
    std::fflush(stderr);
    std::_Exit(failures_ == 0 ? 0 : 1);
  }

 private:
  int failures_ = 0;
};

// Counts the loads by name.
struct LoadLog {
  // The observer's lambda holds this, so the destructor must clear the observer with an empty
  // function before the map goes away.
  LoadLog() {
    platform::SetPictureLoadObserver([this](const String& name) { ++count[name]; });
  }
  ~LoadLog() { platform::SetPictureLoadObserver({}); }
  std::map<String, int> count;
};

// The threadsafe style makes the child re-execute the test program instead of forking. The child
// therefore starts with every accessor's static first-use mark unset, not with the parent's cached
// pictures.
void RunInFreshProcess() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

// Comparing the shared pointers works only because each accessor caches: two calls must hand out
// one object. -1 and 100 lie just outside 0..99 and throw before any accessor is called.
TEST(CardPicturesTest, CardFaceDispatchesToTheAccessorOfThatNumber) {
  const std::vector<PicturePtr (*)()> some = {&karuta0, &karuta7, &karuta10, &karuta42,
                                              &karuta99};
  const std::vector<platform::Integer> numbers = {0, 7, 10, 42, 99};
  for (std::size_t i = 0; i < some.size(); ++i)
    EXPECT_EQ(CardFace(numbers[i]), some[i]()) << "PoemNum " << numbers[i];
  for (platform::Integer n = 0; n <= 99; ++n) ASSERT_NE(CardFace(n), nullptr) << n;
  EXPECT_THROW(CardFace(-1), platform::OutOfBoundsException);
  EXPECT_THROW(CardFace(100), platform::OutOfBoundsException);
}

// Both images are converted to ARGB32 before comparing, so a difference in stored format alone
// does not fail the check.
TEST(CardPicturesTest, EachAccessorShowsThePictureFileOfItsOwnName) {
  auto same = [](const PicturePtr& pic, const String& name) {
    const QImage file(QString::fromStdString(String(NIMBREL_RESOURCES_DIR) + "/" + name + ".png"));
    return pic && !file.isNull() &&
           ImageOf(*pic).convertToFormat(QImage::Format_ARGB32) ==
               file.convertToFormat(QImage::Format_ARGB32);
  };
  EXPECT_TRUE(same(::Green(), "Green"));
  for (platform::Integer n = 0; n <= 99; ++n)
    EXPECT_TRUE(same(CardFace(n), "karuta" + std::to_string(n))) << "PoemNum " << n;
}

// karuta7 called twice loads once. CardFace(42) twice and Green twice add one load each. The names
// karuta0 and karuta10, not karuta00, show that the number is written unpadded.
TEST(CardPicturesTest, APictureIsLoadedOnceByItsExactNameAndSharedAfterwards) {
  RunInFreshProcess();
  EXPECT_EXIT(
      {
        ChildChecks checks;
        LoadLog log;
        const PicturePtr first = karuta7();
        const PicturePtr again = karuta7();
        checks.Check(first != nullptr, "karuta7 loads");
        checks.Check(first == again, "a second call returns the same picture object");
        checks.Check(log.count == std::map<String, int>{{"karuta7", 1}}, "one load, karuta7");
        for (platform::Integer n : {0, 10, 42, 99}) CardFace(n);
        CardFace(42);
        ::Green();
        ::Green();
        checks.Check(log.count == std::map<String, int>{{"Green", 1},
                                                         {"karuta0", 1},
                                                         {"karuta10", 1},
                                                         {"karuta42", 1},
                                                         {"karuta7", 1},
                                                         {"karuta99", 1}},
                     "each name loaded once, no leading zeros");
        checks.Finish();
      },
      ::testing::ExitedWithCode(0), "");
}

// With an empty folder each call finds pic null and loads again, so two calls count two loads.
// karuta4 keeps its own statics. Once the folder is back, the third load succeeds and is kept, so
// a fourth call adds nothing.
TEST(CardPicturesTest, AMissingPictureIsNotCachedAndIsTriedAgainAtEachCall) {
  RunInFreshProcess();
  EXPECT_EXIT(
      {
        ChildChecks checks;
        QTemporaryDir empty;
        platform::SetResourceFolders({empty.path().toStdString()});
        LoadLog log;
        checks.Check(karuta3() == nullptr, "no file: no picture");
        checks.Check(karuta3() == nullptr, "still no picture");
        checks.Check(log.count["karuta3"] == 2, "each call loads again");
        checks.Check(karuta4() == nullptr, "the others are not affected by karuta3's absence");

        platform::SetResourceFolders({NIMBREL_RESOURCES_DIR});
        const PicturePtr found = karuta3();
        checks.Check(found != nullptr, "the file back: the picture loads");
        checks.Check(karuta3() == found, "and is cached from then on");
        checks.Check(log.count["karuta3"] == 3, "no load after the first good one");
        checks.Finish();
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(CardPicturesTest, AFailingLoadPassesItsExceptionOnAndCachesNothing) {
  RunInFreshProcess();
  EXPECT_EXIT(
      {
        ChildChecks checks;
        int loads = 0;
        bool fail = true;
        platform::SetPictureLoadObserver([&](const String&) {
          ++loads;
          // The throw leaves CachedPicture before its assignment to pic, so pic stays null and the
          // next call loads again.
          if (fail) throw platform::NilObjectException("load refused");
        });
        bool threw = false;
        try {
          karuta5();
        } catch (const platform::NilObjectException&) {
          threw = true;
        }
        checks.Check(threw, "the load's exception reaches the caller");
        fail = false;
        checks.Check(karuta5() != nullptr, "the next call loads again and succeeds");
        checks.Check(loads == 2, "two loads in all");
        karuta5();
        checks.Check(loads == 2, "then it is cached");
        platform::SetPictureLoadObserver({});
        checks.Finish();
      },
      ::testing::ExitedWithCode(0), "");
}

// All twenty canvases, ten mats and ten cards, set Green as their backdrop on opening. Only the
// first call finds no picture, so there is one load and one shared object.
TEST(CardPicturesTest, TheTwentyCanvasesOpenOnOneGreenLoadedOnce) {
  RunInFreshProcess();
  EXPECT_EXIT(
      {
        ChildChecks checks;
        LoadLog log;
        auto w = ::KarutaWindow();
        checks.Check(log.count == std::map<String, int>{{"Green", 1}}, "Green loaded once");
        const PicturePtr green = ::Green();
        for (platform::Integer i = 0; i <= 9; ++i) {
          checks.Check(w->CardCanvas(i)->Backdrop() == green, "mat shares the one Green");
          checks.Check(w->FudaCanvas(i)->Backdrop() == green, "card shares the one Green");
        }
        checks.Finish();
      },
      ::testing::ExitedWithCode(0), "");
}

using CardPictureCacheTest = PlayTest;

TEST_F(CardPictureCacheTest, AFaceDealtAgainIsNotLoadedAgainEvenAfterAGameEnd) {
  Press();  // row 0: loads whatever was not yet loaded
  LoadLog log;
  // With Kaisu at 0 the next press adds 1 and deals from Great(0, k), the same row as before.
  w->Kaisu = 0;
  Press();  // row 0 again
  EXPECT_TRUE(log.count.empty()) << "a second deal of the same faces loads nothing";
  // EndGame only takes the backdrops off the cards. The accessors' statics keep their pictures, so
  // dealing again loads nothing.
  w->EndGame();
  Press();  // row 0 once more, after the faces were taken off the cards
  EXPECT_TRUE(log.count.empty());
  for (platform::Integer k = 0; k <= 9; ++k) EXPECT_EQ(w->FudaCanvas(k)->Backdrop(), CardFace(k));
}

}  // namespace
}  // namespace nimbrel::testing
