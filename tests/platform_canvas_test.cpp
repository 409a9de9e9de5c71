// Tests of canvases, drawing and pictures: backdrops, transparency, repaints, clicks, loading.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/picture.h"
#include "platform/property_list.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/window.h"
#include "platform/window_registry.h"

namespace {

using platform::Integer;
using platform::PropertyListBuilder;
using platform::String;

// Host window for the canvases: 200 by 200, fixed size, with a background colour read back below
// as RGB (255, 144, 41).
class OrangeWindow : public platform::Window {
 public:
  String ClassName() const override { return "Orange.Orange"; }

 protected:
  void Layout() override {
    platform::ApplyPropertyList(*this, PropertyListBuilder()
                                           .Int("Width", 200)
                                           .Int("Height", 200)
                                           .Bool("Resizeable", false)
                                           .Bool("HasBackgroundColor", true)
                                           .Col("BackgroundColor", 0x00ff9029)
                                           .Bytes());
  }
};

// Creates, registers under name and lays out a transparent canvas at the given place; parent names
// the control it is nested in.
std::shared_ptr<platform::Canvas> MakeCanvas(platform::Window& w, const String& name, Integer left,
                                             Integer top, Integer width, Integer height,
                                             const String& parent = "") {
  auto canvas = w.NewControl<platform::Canvas>();
  w.RegisterControl(canvas, name);
  platform::ApplyPropertyList(*canvas, PropertyListBuilder()
                                           .Int("Left", left)
                                           .Int("Top", top)
                                           .Int("Width", width)
                                           .Int("Height", height)
                                           .Bool("Transparent", true)
                                           .Bool("Transparent", true)
                                           .Str("InitialParent", parent)
                                           .Bytes());
  return canvas;
}

// What the game's Paint handlers do: the backdrop stretched over the whole canvas.
void PaintBackdrop(platform::Canvas& c, platform::Graphics& g, const std::vector<platform::Rect>&) {
  // With no backdrop nothing is drawn, so whatever lies beneath shows through.
  const auto pic = c.Backdrop();
  if (!pic) return;
  // Destination is the whole canvas and source the whole picture, so a 2 by 2 picture on a 70 by
  // 160 canvas turns each pixel into a 35 by 80 block.
  g.DrawPicture(pic, 0, 0, double(c.Width()), double(c.Height()), 0, 0, double(pic->Width()),
                double(pic->Height()));
}

platform::PicturePtr PictureOf(const QImage& image) {
  auto impl = std::make_unique<platform::Picture::Impl>();
  // Builds a Picture straight from an in-memory image, without any file loading.
  impl->image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  return std::make_shared<platform::Picture>(std::move(impl));
}

QImage Quadrants() {
  // Four distinct colours so each quadrant of a stretched draw can be told apart.
  QImage image(2, 2, QImage::Format_RGB32);
  image.setPixelColor(0, 0, Qt::red);
  image.setPixelColor(1, 0, Qt::green);
  image.setPixelColor(0, 1, Qt::blue);
  image.setPixelColor(1, 1, Qt::yellow);
  return image;
}

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

// Smooth scaling may round a channel by a step or two.
::testing::AssertionResult Near(const QColor& have, const QColor& want) {
  // Largest difference over the red, green and blue channels; alpha is ignored.
  const int d = std::max({std::abs(have.red() - want.red()), std::abs(have.green() - want.green()),
                          std::abs(have.blue() - want.blue())});
  if (d <= 2) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << have.name().toStdString() << " is not " << want.name().toStdString();
}

class PlatformCanvas : public ::testing::Test {
 protected:
  void SetUp() override {
    // Records the class name of each exception that reaches the default report, for the tests to
    // inspect.
    platform::SetUnhandledObserver([this](std::string_view class_name, std::string_view) {
      reports.emplace_back(class_name);
    });
    w = std::make_shared<OrangeWindow>();
    w->Construct();
    // Grabs and clicks need real, shown widgets, so the window must be exposed first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(platform::qt::WindowWidgetOf(*w)));
  }
  void TearDown() override {
    // Drops the fixture's handle, closes every window and flushes deletions so no widget outlives
    // the test.
    w.reset();
    platform::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::SetUnhandledObserver({});
  }
  // Grabs the content widget, so coordinates are relative to the content area, not the frame.
  QImage Shot() { return platform::qt::ContentWidgetOf(*w)->grab().toImage(); }
  std::shared_ptr<OrangeWindow> w;
  std::vector<std::string> reports;
};

TEST_F(PlatformCanvas, PaintsItsBackdropStretchedOverItsWholeArea) {
  auto card = MakeCanvas(*w, "Card", 10, 20, 70, 160);
  card->ConnectPaint(PaintBackdrop);
  card->SetBackdrop(PictureOf(Quadrants()));
  const QImage shot = platform::qt::WidgetOf(*card)->grab().toImage();
  ASSERT_EQ(shot.size(), QSize(70, 160));
  // The four samples are the centres of the 35 by 80 blocks: x 17 and 52, y 40 and 120; the corner
  // checks show the stretch reaches the canvas edges.
  EXPECT_TRUE(Near(At(shot, 17, 40), QColor(Qt::red)));
  EXPECT_TRUE(Near(At(shot, 52, 40), QColor(Qt::green)));
  EXPECT_TRUE(Near(At(shot, 17, 120), QColor(Qt::blue)));
  EXPECT_TRUE(Near(At(shot, 52, 120), QColor(Qt::yellow)));
  EXPECT_TRUE(Near(At(shot, 0, 0), QColor(Qt::red)));
  EXPECT_TRUE(Near(At(shot, 69, 159), QColor(Qt::yellow)));
}

TEST_F(PlatformCanvas, ShowsWhatLiesBeneathWhereItDrawsNothing) {
  auto mat = MakeCanvas(*w, "Mat", 20, 20, 90, 170);
  // The card sits inside the mat, 10 pixels right and 6 down of the mat's corner at (20, 20).
  auto card = MakeCanvas(*w, "Card", 30, 26, 70, 160, "Mat");
  auto empty = MakeCanvas(*w, "Empty", 150, 20, 40, 40);
  for (const auto& c : {mat, card, empty}) c->ConnectPaint(PaintBackdrop);
  // A one-pixel picture stretched to fill the mat.
  QImage blue(1, 1, QImage::Format_RGB32);
  blue.fill(Qt::blue);
  mat->SetBackdrop(PictureOf(blue));
  const QImage shot = Shot();
  // (60, 100) lies on the card, which has no backdrop yet, so the mat's blue shows through it.
  EXPECT_TRUE(Near(At(shot, 60, 100), QColor(Qt::blue)));      // the mat, through the card
  // (170, 40) lies on the empty canvas spanning (150, 20) to (190, 60), which draws nothing, so
  // the window's colour shows.
  EXPECT_TRUE(Near(At(shot, 170, 40), QColor(255, 144, 41)));  // the window beneath

  card->SetBackdrop(PictureOf(Quadrants()));
  const QImage dealt = Shot();
  // Window (47, 66) is card-local (17, 40), the centre of the red block.
  EXPECT_TRUE(Near(At(dealt, 47, 66), QColor(Qt::red)));    // the card covers the mat
  // (24, 100) is inside the mat but left of the card, which starts at x 30.
  EXPECT_TRUE(Near(At(dealt, 24, 100), QColor(Qt::blue)));  // the mat's rim shows
}

TEST_F(PlatformCanvas, SettingTheBackdropRepaintsTheCanvas) {
  auto card = MakeCanvas(*w, "Card", 10, 20, 70, 160);
  int paints = 0;
  card->ConnectPaint(
      [&](platform::Canvas&, platform::Graphics& g, const std::vector<platform::Rect>& areas) {
        ++paints;
        // Each paint must see the canvas's own size and at least one area to repaint.
        EXPECT_EQ(g.Width(), 70);
        EXPECT_EQ(g.Height(), 160);
        EXPECT_FALSE(areas.empty());
      });
  // The first paint comes from showing; later counts are taken relative to it so only repaints
  // caused by SetBackdrop count.
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints > 0; }, 5000)) << "never painted when shown";
  const int before = paints;
  card->SetBackdrop(PictureOf(Quadrants()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return paints > before; }, 5000))
      << "not repainted when its backdrop was set";
  // Clearing the backdrop with nullptr must also trigger a repaint.
  card->SetBackdrop(nullptr);
  const int after_set = paints;
  EXPECT_TRUE(QTest::qWaitFor([&] { return paints > after_set; }, 5000))
      << "not repainted when its backdrop was cleared";
}

TEST_F(PlatformCanvas, ClickReachesTheCardUnderItAndTheMatsRimReachesNoCard) {
  auto mat = MakeCanvas(*w, "Mat", 21, 69, 90, 170);
  auto card = MakeCanvas(*w, "Card", 31, 75, 70, 160, "Mat");
  std::vector<std::string> clicks;
  card->ConnectMouseDown([&](platform::Canvas& sender, Integer x, Integer y) {
    clicks.push_back(sender.Name() + " " + std::to_string(x) + "," + std::to_string(y));
    return true;
  });
  // The handler's signature is recorded as the connection's parameter text.
  EXPECT_EQ(card->Connections().at(0).parameters, "( Canvas, Integer, Integer ) as Boolean");
  QWindow* window = platform::qt::WindowWidgetOf(*w)->windowHandle();
  ASSERT_NE(window, nullptr);

  // Window (41, 95) minus the card's origin (31, 75) gives the card-local (10, 20) recorded.
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(41, 95));  // on the card
  // Window (24, 72) is mat-local (3, 3), on the mat's rim; with no mat handler nothing is recorded
  // and the card does not receive it.
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(24, 72));  // on the mat's rim
  EXPECT_EQ(clicks, std::vector<std::string>{"Card 10,20"});
  EXPECT_FALSE(mat->HasMouseDownHandler());

  mat->ConnectMouseDown([&](platform::Canvas& sender, Integer x, Integer y) {
    clicks.push_back(sender.Name() + " " + std::to_string(x) + "," + std::to_string(y));
    return true;
  });
  // The same point, now that the mat has a handler, reports mat-local (3, 3).
  QTest::mouseClick(window, Qt::LeftButton, {}, QPoint(24, 72));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Card 10,20", "Mat 3,3"}));
  // No handler may have reached the default report in this test.
  EXPECT_TRUE(reports.empty());
}

TEST_F(PlatformCanvas, ExceptionsFromPaintAndClickHandlersGoToTheReport) {
  auto card = MakeCanvas(*w, "Card", 10, 20, 70, 160);
  card->ConnectPaint(
      [](platform::Canvas&, platform::Graphics&, const std::vector<platform::Rect>&) {
        throw platform::NilObjectException("no picture");
      });
  card->ConnectMouseDown([](platform::Canvas&, Integer, Integer) -> bool {
    throw platform::OutOfBoundsException("no slot");
  });
  // grab forces a paint, so the paint handler throws first and the click's handler second;
  // painting may repeat, hence at least two reports.
  platform::qt::WidgetOf(*card)->grab();
  QTest::mouseClick(platform::qt::WidgetOf(*card), Qt::LeftButton);
  ASSERT_GE(reports.size(), 2u);
  EXPECT_EQ(reports.front(), "NilObjectException");
  EXPECT_EQ(reports.back(), "OutOfBoundsException");
}

TEST(PlatformGraphics, DoubleSizePictureKeepsEveryPixelOnAHighDensityScreen) {
  // Columns one pixel wide, alternating: a picture at twice the canvas size.
  QImage stripes(140, 320, QImage::Format_RGB32);
  for (int x = 0; x < 140; ++x)
    for (int y = 0; y < 320; ++y) stripes.setPixelColor(x, y, x % 2 ? Qt::black : Qt::white);
  // A 140 by 320 image with device pixel ratio 2 acts as a 70 by 160 logical canvas, so the
  // double-size picture maps one source pixel to one device pixel.
  QImage screen(140, 320, QImage::Format_RGB32);
  screen.setDevicePixelRatio(2.0);
  screen.fill(Qt::gray);
  {
    QPainter painter(&screen);
    // Graphics built directly on a painter with the 70 by 160 logical size.
    platform::Graphics::Impl context{&painter, 70, 160};
    platform::Graphics g(context);
    g.DrawPicture(PictureOf(stripes), 0, 0, 70, 160, 0, 0, 140, 320);
    // A null picture is accepted and must leave the stripes intact.
    g.DrawPicture(nullptr, 0, 0, 70, 160, 0, 0, 140, 320);  // draws nothing
  }
  // Resampling would blend neighbouring black and white columns into grey, so exact equality is
  // required at both edges and at the middle columns 69 and 70.
  for (int x : {0, 1, 2, 69, 70, 138, 139})
    EXPECT_EQ(At(screen, x, 100), At(stripes, x, 100)) << "column " << x;
}

// ---- Pictures by resource name ------------------------------------------------------------------

class PlatformPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder list is process-wide, so it is saved here and restored in TearDown.
    saved_ = platform::ResourceFolders();
    ASSERT_TRUE(first_.isValid() && second_.isValid());
    // Two temporary folders, searched in this order.
    platform::SetResourceFolders({first_.path().toStdString(), second_.path().toStdString()});
    // Records every name FromResource is asked for, whether or not a picture results.
    platform::SetPictureLoadObserver([this](const String& name) { loads.push_back(name); });
  }
  void TearDown() override {
    platform::SetResourceFolders(saved_);
    platform::SetPictureLoadObserver({});
  }
  void Write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }
  // Encodes a solid image as PNG bytes in memory.
  static QByteArray Png(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
  }
  QTemporaryDir first_, second_;
  std::vector<std::string> saved_;
  std::vector<String> loads;
};

TEST_F(PlatformPicture, GoodFileGivesItsPixelSizeAndBadOrMissingFilesGiveNothing) {
  const QByteArray good = Png(140, 320, Qt::darkGreen);
  Write(first_, "karuta7.png", good);
  // Half a valid PNG, plain words and zero bytes must all fail to load.
  Write(first_, "truncated.png", good.left(good.size() / 2));
  Write(first_, "garbage.png", QByteArray("this is not a picture at all, only words"));
  Write(first_, "empty.png", QByteArray());

  const auto pic = platform::Picture::FromResource("karuta7");
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->Width(), 140);
  EXPECT_EQ(pic->Height(), 320);
  // Names match file names exactly, so karuta07 does not find karuta7.png; a missing file gives
  // nullptr like a bad one.
  for (const char* bad : {"truncated", "garbage", "empty", "missing", "karuta07", ""}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(platform::Picture::FromResource(bad), nullptr);
  }
  // Each request reaches the observer in call order, including failed ones.
  EXPECT_EQ(loads, (std::vector<String>{"karuta7", "truncated", "garbage", "empty", "missing",
                                        "karuta07", ""}));
}

TEST_F(PlatformPicture, FoldersAreSearchedInOrderAndNamesCannotLeaveThem) {
  Write(first_, "Green.png", Png(4, 4, Qt::green));
  Write(second_, "Green.png", Png(8, 8, Qt::green));
  Write(second_, "karuta0.png", Png(6, 6, Qt::white));
  // Both folders hold Green.png and the first folder's 4 by 4 one wins; karuta0 exists only in the
  // second, so the search falls through to it.
  EXPECT_EQ(platform::Picture::FromResource("Green")->Width(), 4);
  EXPECT_EQ(platform::Picture::FromResource("karuta0")->Width(), 6);
  // A name is a file name: no way into a neighbouring folder.
  const String escape = "../" + QDir(second_.path()).dirName().toStdString() + "/karuta0";
  EXPECT_EQ(platform::Picture::FromResource(escape), nullptr);
}

TEST(PlatformPictureDefaults, FoldersBesideTheProgramUnlessSetAndDefaultsComeBack) {
  const auto saved = platform::ResourceFolders();
  // An empty list brings back the defaults, both relative to the program's own directory.
  platform::SetResourceFolders({});
  const std::string dir = QCoreApplication::applicationDirPath().toStdString();
  EXPECT_EQ(platform::ResourceFolders(),
            (std::vector<std::string>{dir + "/resources", dir + "/../share/nimbrel/resources"}));
  // Restores the folders saved at the start for other tests.
  platform::SetResourceFolders(saved);
}

}  // namespace
