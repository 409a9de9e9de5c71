// Faults of the installation: pictures missing, broken or of another size, and no Japanese font.
// In each the game keeps playing; each test says what the player then sees.
//
// The picture cache lives for the process, so every picture fault runs in a fresh copy of the test
// program (a death test in the "threadsafe" style re-executes it) that loads its pictures from a
// temporary folder holding the faulty set. The child prints what failed and exits 0 only when all
// held. The font fault needs a process whose fontconfig knows no Japanese face: tests/CMakeLists.txt
// runs NoJapaneseFontTest as a ctest entry of its own with such a configuration.
#include <QApplication>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime.h"
#include "play_fixture.h"
#include "skip_or_fail.h"

namespace nimbrel::testing {
namespace {

// ---- Checks made in a child process ------------------------------------------------------------

// A failed check is printed; Finish() exits with the verdict.
class ChildChecks {
 public:
  bool Check(bool ok, const std::string& what) {
    if (!ok) {
      ++failures_;
      std::fprintf(stderr, "FAILED: %s\n", what.c_str());
    }
    return ok;
  }
  [[noreturn]] void Finish() {
    std::fflush(stderr);
    std::_Exit(failures_ == 0 ? 0 : 1);
  }

 private:
  int failures_ = 0;
};

// Runs `body` in a fresh copy of the test program, where no picture has been loaded yet.
void InFreshProcess(const std::function<void(ChildChecks&)>& body) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        ChildChecks checks;
        body(checks);
        checks.Finish();
      },
      ::testing::ExitedWithCode(0), "");
}

// ---- The faulty picture sets -------------------------------------------------------------------

// A temporary copy of the program's 101 pictures, to be broken one by one.
class PictureSet {
 public:
  PictureSet() {
    const QDir good(QStringLiteral(NIMBREL_RESOURCES_DIR));
    for (const QString& file : good.entryList({QStringLiteral("*.png")}, QDir::Files))
      QFile::copy(good.filePath(file), dir_.filePath(file));
  }
  QString Folder() const { return dir_.path(); }
  QString PathOf(const char* name) const { return dir_.filePath(QString(name) + ".png"); }

  void RemoveAll() {
    QDir folder(dir_.path());
    for (const QString& file : folder.entryList(QDir::Files)) folder.remove(file);
  }
  // The first half of the file: a valid PNG header over a stream that stops short.
  void Truncate(const char* name) {
    QFile file(PathOf(name));
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    file.close();
    Write(name, bytes.left(bytes.size() / 2));
  }
  void MakeNotAnImage(const char* name) { Write(name, "this is not a picture\n"); }
  void MakeSolid(const char* name, int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(PathOf(name), "PNG");
  }

 private:
  void Write(const char* name, const QByteArray& bytes) {
    QFile file(PathOf(name));
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
  }
  QTemporaryDir dir_;
};

// ---- A game played through the real widgets ----------------------------------------------------

// The main window with pictures from `folder`, a fake clock and lower-bound draws: round k deals
// the PoemNum values 10(k-1) .. 10(k-1)+9 to slots 0 to 9 in order.
class Game {
 public:
  explicit Game(const QString& folder) {
    platform::SetResourceFolders({folder.toStdString()});
    platform::SetClockSource([this] { return now_; });
    platform::SetDrawSource([this](Integer min, Integer /*max*/) {
      return draws_++ == kLowerBoundDraws - 1 ? prompt_slot_ : min;
    });
    w_ = ::KarutaWindow();
    w_->MyTimer()->SetEnabled(false);  // no real tick: nothing here may depend on the wall clock
  }

  nimbrel::KarutaWindow& Main() const { return *w_; }

  // Presses Start, a hundred seconds after the last press, with the prompt on `prompt_slot`.
  void Press(Integer prompt_slot) {
    now_ += 100.0;
    draws_ = 0;
    prompt_slot_ = prompt_slot;
    QTest::mouseClick(WidgetOf(*w_->StartButton()), Qt::LeftButton);
  }
  void AnswerRight(ChildChecks& checks) {
    now_ += 2.0;
    const Integer slot = PromptSlot();
    QTest::mouseClick(WidgetOf(*w_->FudaCanvas(slot)), Qt::LeftButton, Qt::NoModifier,
                      QPoint(35, 80));
    checks.Check(w_->Label1()->Text() == "正解" && w_->MyPoint == 18,
                 "a click on the prompt's card in slot " + std::to_string(slot) +
                     " is judged right and scores 18");
  }
  Integer PromptSlot() const {
    for (Integer i = 0; i <= 9; ++i)
      if (w_->FudaNum(i) == w_->OdaiNum) return i;
    return -1;
  }

  // Plays the rest of a game that has begun, every round answered right; checks how it ends.
  // Ten presses and ten answers end any game: a fault that keeps it from ending fails here
  // instead of spinning.
  void PlayToTheEnd(ChildChecks& checks) {
    for (int step = 0; step < 20 && w_->Kaisu != 0; ++step) {
      if (w_->OkClick)
        Press(w_->Kaisu % 10);
      else
        AnswerRight(checks);
    }
    if (!checks.Check(w_->Kaisu == 0, "the game ends within ten presses and ten answers")) return;
    const auto dialog = OpenDialog();
    checks.Check(dialog && dialog->IsVisible() &&
                     dialog->Message()->Text() ==
                         "ゲーム終了です。\rあなたの総得点は180です。\rあなたの称号は大歌聖です。",
                 "after ten right answers the dialog gives the total 180 and the title 大歌聖");
    checks.Check(platform::UnhandledCount() == 0, "no exception reached the default report");
  }

  // What the window shows, as the player sees it.
  QImage Screen() const { return platform::qt::ContentWidgetOf(*w_)->grab().toImage(); }
  // Where slot i's mat and card lie on the screen.
  QRect MatRect(Integer i) const { return Place(WidgetOf(*w_->CardCanvas(i))); }
  QRect CardRect(Integer i) const { return Place(WidgetOf(*w_->FudaCanvas(i))); }

 private:
  QRect Place(const QWidget* widget) const {
    return QRect(widget->mapTo(platform::qt::ContentWidgetOf(*w_), QPoint(0, 0)), widget->size());
  }

  Double now_ = 1000.0;
  int draws_ = 0;
  Integer prompt_slot_ = 0;
  std::shared_ptr<nimbrel::KarutaWindow> w_;
};

// The share of the pixels of `area` that `matches` accepts.
double Share(const QImage& screen, const QRect& area, const std::function<bool(QRgb)>& matches) {
  int hits = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) hits += matches(screen.pixel(x, y)) ? 1 : 0;
  return static_cast<double>(hits) / (area.width() * area.height());
}

// The mat picture is green; a card face is a light cream.
bool IsGreen(QRgb p) { return qGreen(p) > qRed(p) + 30 && qGreen(p) > qBlue(p) + 30; }
bool IsCream(QRgb p) { return qRed(p) > 200 && qGreen(p) > 190 && qBlue(p) > 150 && !IsGreen(p); }

// Whether a pixel is the window's own background colour.
std::function<bool(QRgb)> BackgroundOf(const nimbrel::KarutaWindow& w) {
  const auto colour = w.BackgroundColor();
  return [colour](QRgb p) {
    return qRed(p) == colour.Red() && qGreen(p) == colour.Green() && qBlue(p) == colour.Blue();
  };
}

// The strip of a mat above its card, which the card leaves bare.
QRect RimStrip(const QRect& mat, const QRect& card) {
  return QRect(mat.left(), mat.top(), mat.width(), card.top() - mat.top());
}

std::string Slot(Integer i) { return "slot " + std::to_string(i); }

// ---- Pictures ----------------------------------------------------------------------------------

TEST(PictureFaultsTest, WithEveryPictureMissingThePlayerSeesBareBackgroundWhereTheCardsLie) {
  InFreshProcess([](ChildChecks& checks) {
    PictureSet set;
    set.RemoveAll();
    Game game(set.Folder());
    const auto background = BackgroundOf(game.Main());

    QImage screen = game.Screen();
    for (Integer i = 0; i <= 9; ++i)
      checks.Check(Share(screen, game.MatRect(i), background) == 1.0,
                   Slot(i) + " shows only the window's background: no mat, no card");
    game.Press(4);
    screen = game.Screen();
    for (Integer i = 0; i <= 9; ++i)
      checks.Check(Share(screen, game.MatRect(i), background) == 1.0,
                   "after the deal " + Slot(i) + " is still bare background: no face shows");
    // The cards are there, unseen: a click where one lies is still judged.
    game.AnswerRight(checks);
    game.PlayToTheEnd(checks);
  });
}

TEST(PictureFaultsTest, ABrokenFaceShowsItsSlotAsABareMatWhileTheOtherCardsShowTheirFaces) {
  InFreshProcess([](ChildChecks& checks) {
    PictureSet set;
    set.Truncate("karuta3");
    set.MakeNotAnImage("karuta7");
    Game game(set.Folder());
    game.Press(3);  // round 1 deals karuta0 .. karuta9 to slots 0 .. 9
    const QImage screen = game.Screen();
    for (Integer i = 0; i <= 9; ++i) {
      const QRect card = game.CardRect(i).adjusted(8, 8, -8, -8);  // inside the face's border
      if (i == 3 || i == 7)
        checks.Check(Share(screen, card, IsGreen) > 0.95,
                     Slot(i) + ", whose face is broken, shows the bare green mat where its card "
                               "lies");
      else
        checks.Check(Share(screen, card, IsCream) > 0.5, Slot(i) + " shows its card's face");
    }
    // The broken card still answers: the prompt is the poem the player cannot see.
    game.AnswerRight(checks);
    game.PlayToTheEnd(checks);
  });
}

TEST(PictureFaultsTest, ABrokenMatPictureLeavesTheBackgroundAroundCardsThatStillShowTheirFaces) {
  InFreshProcess([](ChildChecks& checks) {
    PictureSet set;
    set.Truncate("Green");
    Game game(set.Folder());
    const auto background = BackgroundOf(game.Main());
    QImage screen = game.Screen();
    for (Integer i = 0; i <= 9; ++i)
      checks.Check(Share(screen, game.MatRect(i), background) == 1.0,
                   "before the first deal " + Slot(i) + " shows only the window's background");
    game.Press(0);
    screen = game.Screen();
    for (Integer i = 0; i <= 9; ++i) {
      checks.Check(Share(screen, RimStrip(game.MatRect(i), game.CardRect(i)), background) == 1.0,
                   Slot(i) + " has no mat: the background shows around its card");
      checks.Check(Share(screen, game.CardRect(i).adjusted(8, 8, -8, -8), IsCream) > 0.5,
                   Slot(i) + " shows its card's face");
    }
    game.AnswerRight(checks);
    game.PlayToTheEnd(checks);
  });
}

TEST(PictureFaultsTest, PicturesOfAnotherSizeAreStretchedToFillTheirMatOrCardExactly) {
  InFreshProcess([](ChildChecks& checks) {
    PictureSet set;
    const QColor blue(20, 40, 220);
    const QColor mat_green(30, 160, 60);
    set.MakeSolid("Green", 45, 85, mat_green);  // half the mat's size in points
    set.MakeSolid("karuta3", 35, 80, blue);     // a quarter of the usual pixels
    set.MakeSolid("karuta5", 300, 300, blue);   // larger, and square
    set.MakeSolid("karuta7", 1, 1, blue);       // a single pixel
    Game game(set.Folder());
    const auto is = [](QColor c) {
      return [c](QRgb p) {
        // A little leeway: a picture may be kept at fewer bits a pixel than it was saved with.
        return std::abs(qRed(p) - c.red()) <= 8 && std::abs(qGreen(p) - c.green()) <= 8 &&
               std::abs(qBlue(p) - c.blue()) <= 8;
      };
    };
    game.Press(5);
    const QImage screen = game.Screen();
    for (Integer i : {3, 5, 7})
      checks.Check(Share(screen, game.CardRect(i), is(blue)) == 1.0,
                   Slot(i) + "'s face, whatever its size, covers its whole card");
    for (Integer i = 0; i <= 9; ++i)
      checks.Check(Share(screen, RimStrip(game.MatRect(i), game.CardRect(i)), is(mat_green)) == 1.0,
                   Slot(i) + "'s mat picture, at half size, covers the whole mat");
    game.AnswerRight(checks);
    game.PlayToTheEnd(checks);
  });
}

// ---- No Japanese font --------------------------------------------------------------------------

// The characters of `text` that some face among those fontconfig offers can draw.
std::string CharactersSomeFaceDraws(const QString& text) {
  QString drawn;
  const QStringList families = QFontDatabase::families();
  for (const QChar c : text)
    for (const QString& family : families)
      if (QFontMetrics(QFont(family)).inFont(c)) {
        drawn += c;
        break;
      }
  return drawn.toStdString();
}

class NoJapaneseFontTest : public PlayTest {
 protected:
  void SetUp() override {
    if (!std::getenv("FONTCONFIG_FILE"))
      NIMBREL_SKIP_OR_FAIL_IN_CI(
          "needs a fontconfig configuration without Japanese fonts (FONTCONFIG_FILE); the ctest "
          "entry NoJapaneseFontTest gives it one");
    PlayTest::SetUp();
  }
};

TEST_F(NoJapaneseFontTest, TheGamePlaysWithItsTextInEmptyBoxesAndItsCardsStillReadable) {
  ASSERT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).isEmpty())
      << "this configuration still offers a Japanese font";
  // What the player reads: the caption of Start, the prompt, a verdict, the title.
  const QString japanese = QString::fromStdString(w->StartButton()->Caption() + w->OdaiString(0) +
                                                  "正解ハズレ" + w->ShogoText()->Text());
  EXPECT_EQ(CharactersSomeFaceDraws(japanese), "")
      << "no face can draw the Japanese text, so the player sees an empty box for each character";

  // The window opened whole, and a game plays to its end by clicks on the real widgets.
  EXPECT_EQ(w->ControlCount(), 46);
  w->MyTimer()->SetEnabled(false);
  for (Integer round = 1; round <= 10; ++round) {
    now += 100.0;
    prompt_slot = round % 10;
    draws_this_press = 0;
    QTest::mouseClick(WidgetOf(*w->StartButton()), Qt::LeftButton);
    prompt_slot.reset();
    // The card faces are pictures: their poems stay readable without a font.
    for (Integer i = 0; i <= 9; ++i) ASSERT_NE(w->FudaCanvas(i)->Backdrop(), nullptr);
    now += 3.5;
    Tick();  // shows three characters of the prompt: boxes, to this player
    EXPECT_EQ(QString::fromStdString(w->OdaiField()->Text()).size(), 3);
    QTest::mouseClick(WidgetOf(*w->FudaCanvas(PromptSlot())), Qt::LeftButton);
    EXPECT_EQ(w->MyPoint, 16) << "round " << round;
  }
  // Drawing every text without a face for it must not fail: the whole window and the dialog.
  EXPECT_FALSE(TopOf(*w)->grab().isNull());
  const auto dialog = OpenDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->Message()->Text(),
            "ゲーム終了です。\rあなたの総得点は160です。\rあなたの称号は歌聖です。");
  EXPECT_FALSE(TopOf(*dialog)->grab().isNull());
}

}  // namespace
}  // namespace nimbrel::testing
