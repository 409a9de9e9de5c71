// Tests of the card slots' display: the mat picture at opening, the faces a deal gives, the empty
// cards after a game end, and a backdrop stretched over its whole canvas, read back as pixels.
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QRectF>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "platform/picture.h"
#include "play/card_pictures.h"
#include "play_fixture.h"

namespace nimbrel::testing {
namespace {

using platform::Integer;
using platform::PicturePtr;

bool IsMatGreen(QColor c) { return c.green() > c.red() + 25 && c.green() > c.blue() + 15; }
bool IsCardStock(QColor c) { return c.red() > 200 && c.green() > 190 && c.blue() > 160; }

class CardSlotDisplayTest : public PlayTest {
 protected:
  // The whole window as drawn now.
  QImage Grab() { return TopOf(*w)->grab().toImage(); }
  // The colour at (x, y) of a canvas, in the canvas's own points, from a grab of the window.
  QColor At(const QImage& shot, const std::shared_ptr<platform::Canvas>& canvas, int x, int y) {
    const QPoint p = WidgetOf(*canvas)->mapTo(TopOf(*w), QPoint(x, y));
    return shot.pixelColor(p);
  }
  // A point of a card's face that is card stock in every face: low on the left, inside the
  // inner border, below every column.
  static constexpr int kStockX = 8, kStockY = 152;

  // `picture` as the painter stretches it over width by height points when drawing it directly.
  static QImage Stretched(const platform::Picture& picture, int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QImage source = ImageOf(picture);
    painter.drawImage(QRectF(0, 0, width, height), source, QRectF(source.rect()));
    return image;
  }
  // The largest difference of a channel between `canvas` in the window's grab and `want`, leaving
  // out the part of the canvas that `covered` (in the canvas's points) hides.
  int LargestDifference(const QImage& shot, const std::shared_ptr<platform::Canvas>& canvas,
                        const QImage& want, QRect covered = {}) {
    int largest = 0;
    for (int y = 0; y < want.height(); ++y)
      for (int x = 0; x < want.width(); ++x) {
        if (covered.contains(x, y)) continue;
        const QColor a = At(shot, canvas, x, y), b = want.pixelColor(x, y);
        largest = std::max({largest, std::abs(a.red() - b.red()),
                            std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
      }
    return largest;
  }
};

// The mat picture is shown at two sizes at once, on the mats and on the cards: each must be
// the whole picture stretched to its own canvas, darker rim all round, as the painter would draw
// it there directly, and not a drawing made for the other size.
TEST_F(CardSlotDisplayTest, BeforeTheFirstStartMatsAndCardsShowTheOneMatPicture) {
  const PicturePtr green = ::Green();
  ASSERT_TRUE(green);
  const QImage shot = Grab();
  for (Integer i = 0; i <= 9; ++i) {
    SCOPED_TRACE("slot " + std::to_string(i));
    EXPECT_EQ(w->CardCanvas(i)->Backdrop(), green) << "mat";
    EXPECT_EQ(w->FudaCanvas(i)->Backdrop(), green) << "card";
    EXPECT_TRUE(IsMatGreen(At(shot, w->FudaCanvas(i), 35, 80))) << "card";
    EXPECT_TRUE(IsMatGreen(At(shot, w->CardCanvas(i), 3, 3))) << "mat";
    QWidget* mat = WidgetOf(*w->CardCanvas(i));
    QWidget* card = WidgetOf(*w->FudaCanvas(i));
    const QRect card_on_mat(card->mapTo(mat, QPoint(0, 0)), card->size());
    EXPECT_LE(LargestDifference(shot, w->FudaCanvas(i), Stretched(*green, 70, 160)), 2)
        << "the card";
    EXPECT_LE(LargestDifference(shot, w->CardCanvas(i), Stretched(*green, 90, 170), card_on_mat),
              2)
        << "the mat's rim around the card";
  }
}

TEST_F(CardSlotDisplayTest, FudaShowsTheFaceOfThePoemNumDealtToTheSlot) {
  for (Integer poem_num : {0, 7, 42, 99}) {
    w->FudaNum(3) = poem_num;
    w->Fuda(3);
    EXPECT_EQ(w->FudaCanvas(3)->Backdrop(), CardFace(poem_num)) << "PoemNum " << poem_num;
  }
  EXPECT_EQ(w->FudaCanvas(2)->Backdrop(), ::Green()) << "the other slots are untouched";
}

TEST_F(CardSlotDisplayTest, FudaOfANumberOutside0To99ChangesNothing) {
  w->FudaNum(5) = 12;
  w->Fuda(5);
  for (Integer poem_num : {100, -1, 1000}) {
    w->FudaNum(5) = poem_num;
    EXPECT_NO_THROW(w->Fuda(5));
    EXPECT_EQ(w->FudaCanvas(5)->Backdrop(), CardFace(12)) << "PoemNum " << poem_num;
  }
}

TEST_F(CardSlotDisplayTest, AfterADealEveryCardShowsItsFaceAndAfterTheGameOnlyTheMats) {
  Press();
  QImage shot = Grab();
  for (Integer i = 0; i <= 9; ++i) {
    EXPECT_EQ(w->FudaCanvas(i)->Backdrop(), CardFace(w->FudaNum(i)));
    EXPECT_TRUE(IsCardStock(At(shot, w->FudaCanvas(i), kStockX, kStockY))) << "card " << i;
    EXPECT_FALSE(IsMatGreen(At(shot, w->FudaCanvas(i), 35, 80))) << "card " << i;
    EXPECT_TRUE(IsMatGreen(At(shot, w->CardCanvas(i), 3, 3))) << "mat rim " << i;
  }

  w->EndGame();
  shot = Grab();
  for (Integer i = 0; i <= 9; ++i) {
    EXPECT_EQ(w->FudaCanvas(i)->Backdrop(), nullptr);
    EXPECT_TRUE(IsMatGreen(At(shot, w->FudaCanvas(i), 35, 80))) << "card " << i;
    EXPECT_TRUE(IsMatGreen(At(shot, w->FudaCanvas(i), kStockX, kStockY))) << "card " << i;
  }

  Press();
  shot = Grab();
  for (Integer i = 0; i <= 9; ++i)
    EXPECT_TRUE(IsCardStock(At(shot, w->FudaCanvas(i), kStockX, kStockY))) << "card " << i;
}

// A picture of any pixel size is stretched over the whole canvas, each axis on its own: a picture
// in four coloured quadrants shows each quadrant in the same quarter of the card.
TEST_F(CardSlotDisplayTest, ABackdropOfAnySizeFillsItsCanvasExactly) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QColor quadrant[4] = {QColor(200, 30, 30), QColor(30, 200, 30), QColor(30, 30, 200),
                              QColor(220, 200, 40)};
  const struct {
    int width, height;
  } sizes[] = {{2, 2}, {35, 80}, {100, 100}, {140, 320}, {7, 300}};
  platform::SetResourceFolders({dir.path().toStdString()});
  for (const auto& size : sizes) {
    QImage image(size.width, size.height, QImage::Format_RGB32);
    for (int y = 0; y < size.height; ++y)
      for (int x = 0; x < size.width; ++x)
        image.setPixelColor(x, y, quadrant[(y * 2 >= size.height ? 2 : 0) +
                                           (x * 2 >= size.width ? 1 : 0)]);
    const String name = "quad" + std::to_string(size.width) + "x" + std::to_string(size.height);
    ASSERT_TRUE(image.save(dir.filePath(QString::fromStdString(name) + ".png")));
    const PicturePtr pic = platform::Picture::FromResource(name);
    ASSERT_TRUE(pic);

    for (Integer slot : {0, 7}) {
      w->FudaCanvas(slot)->SetBackdrop(pic);
      const QImage shot = Grab();
      // Quarter centres, and points near the four corners (1 point in from each edge).
      const struct {
        int x, y, q;
      } probes[] = {{17, 40, 0}, {52, 40, 1}, {17, 120, 2}, {52, 120, 3},
                    {1, 1, 0},   {68, 1, 1},  {1, 158, 2},  {68, 158, 3}};
      for (const auto& probe : probes) {
        const QColor got = At(shot, w->FudaCanvas(slot), probe.x, probe.y);
        const QColor want = quadrant[probe.q];
        EXPECT_NEAR(got.red(), want.red(), 40) << name << " at " << probe.x << "," << probe.y;
        EXPECT_NEAR(got.green(), want.green(), 40) << name << " at " << probe.x << "," << probe.y;
        EXPECT_NEAR(got.blue(), want.blue(), 40) << name << " at " << probe.x << "," << probe.y;
      }
    }
  }
}

TEST_F(CardSlotDisplayTest, AMissingFaceLeavesItsCardEmptyTheOthersShownAndIsTriedAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A fresh process, so that the face has never been loaded there.
  EXPECT_EXIT(
      {
        int failures = 0;
        auto check = [&failures](bool ok, const std::string& what) {
          if (!ok) {
            ++failures;
            std::fprintf(stderr, "FAILED: %s\n", what.c_str());
          }
        };
        QTemporaryDir copy;
        const QDir source(NIMBREL_RESOURCES_DIR);
        for (const QString& file : source.entryList({"*.png"}, QDir::Files))
          if (file != "karuta3.png") QFile::copy(source.filePath(file), copy.filePath(file));
        platform::SetResourceFolders({copy.path().toStdString()});

        Press();  // deals 0..9: the card of slot 3 has no picture
        QImage shot = Grab();
        check(w->FudaCanvas(3)->Backdrop() == nullptr, "slot 3 has no picture");
        check(IsMatGreen(At(shot, w->FudaCanvas(3), 35, 80)), "slot 3 shows its mat");
        for (Integer i = 0; i <= 9; ++i) {
          if (i == 3) continue;
          check(IsCardStock(At(shot, w->FudaCanvas(i), kStockX, kStockY)),
                "card " + std::to_string(i) + " shows its face");
        }
        check(w->Kaisu == 1 && w->OdaiNum == 0, "the round goes on");

        QFile::copy(source.filePath("karuta3.png"), copy.filePath("karuta3.png"));
        w->Kaisu = 0;
        Press();  // the same deal: the face is tried again and found
        shot = Grab();
        check(w->FudaCanvas(3)->Backdrop() != nullptr, "slot 3 has its face at the next deal");
        check(IsCardStock(At(shot, w->FudaCanvas(3), kStockX, kStockY)), "and shows it");
        std::fflush(stderr);
        std::_Exit(failures == 0 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace nimbrel::testing
