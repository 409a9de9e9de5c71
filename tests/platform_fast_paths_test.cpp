// Tests of the platform's shortcuts: each must leave things exactly as the plain way would. Text
// set again or extended, lists out of sight, controls found by name, pictures as stored, pictures
// drawn through renderings at their shown size, and shortcut texts.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QColorSpace>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "control_test_support.h"
#include "platform/exceptions.h"
#include "platform/fonts.h"
#include "platform/graphics.h"
#include "platform/label.h"
#include "platform/listbox.h"
#include "platform/picture.h"
#include "platform/property_list.h"
#include "platform/qt_access.h"
#include "platform/runtime.h"
#include "platform/text_area.h"
#include "platform/text_field.h"
#include "platform/window.h"
#include "platform/window_registry.h"

namespace {

using platform::Integer;
using platform::PropertyListBuilder;
using platform::String;

class Plain : public platform::Window {
 public:
  String ClassName() const override { return "Plain.Plain"; }

 protected:
  void Layout() override {
    platform::ApplyPropertyList(*this, PropertyListBuilder()
                                           .Int("Width", 300)
                                           .Int("Height", 200)
                                           .Bool("Resizeable", false)
                                           .Bytes());
  }
};

using test_support::Make;
using test_support::Place;

class PlatformFastPaths : public ::testing::Test {
 protected:
  void SetUp() override {
    w = std::make_shared<Plain>();
    w->Construct();
  }
  void TearDown() override {
    w.reset();
    platform::CloseAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  std::shared_ptr<Plain> w;
};

// ---- Texts set again, or extended at their end ------------------------------------------------

// What a plain setPlainText leaves: the text, the cursor at the start, no selection, no undo or
// redo, not modified.
struct AreaState {
  QString text;
  int cursor;
  bool selection, undo, redo, modified;
  bool operator==(const AreaState&) const = default;
};

AreaState StateOf(const QPlainTextEdit& edit) {
  const QTextDocument& d = *edit.document();
  return {edit.toPlainText(),      edit.textCursor().position(), edit.textCursor().hasSelection(),
          d.isUndoAvailable(),     d.isRedoAvailable(),          d.isModified()};
}

TEST_F(PlatformFastPaths, TextAreaSetToAnyTextEndsAsAFreshlySetTextWouldWhateverCameBefore) {
  struct Case {
    const char* what;
    String before, after;
  };
  const Case cases[] = {
      {"grows by a character", "あきのたの", "あきのたのか"},
      {"grows from empty", "", "あ"},
      {"grows by a line break and more", "あき", "あき\rのた"},
      {"stays the same", "あきのたの", "あきのたの"},
      {"shrinks", "あきのたの", "あき"},
      {"becomes empty", "あきのたの", ""},
      {"is replaced", "あきのたの", "はるすぎて"},
  };
  auto area = Make<platform::TextArea>(*w, "Odai", Place(10, 10, 280, 41));
  auto* edit = static_cast<QPlainTextEdit*>(platform::qt::WidgetOf(*area));
  QPlainTextEdit plain;  // the plain way, for comparison
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    area->SetText(c.before);
    // The player has been at it: text selected, an edit to undo, the cursor moved.
    edit->selectAll();
    edit->moveCursor(QTextCursor::End);
    edit->moveCursor(QTextCursor::Left, QTextCursor::KeepAnchor);
    area->SetText(c.after);
    plain.setPlainText(platform::qt::LinesToQt(c.after));
    EXPECT_EQ(StateOf(*edit), StateOf(plain));
    EXPECT_EQ(area->Text(), c.after);
  }
}

TEST_F(PlatformFastPaths, TextAreaReplacesWhatThePlayerTypedWithTheGamesText) {
  auto area = Make<platform::TextArea>(*w, "Odai", Place(10, 10, 280, 41));
  auto* edit = static_cast<QPlainTextEdit*>(platform::qt::WidgetOf(*area));
  area->SetText("あき");
  edit->moveCursor(QTextCursor::End);
  edit->insertPlainText("X");  // typed by the player: the game's next text no longer extends it
  area->SetText("あきの");
  EXPECT_EQ(area->Text(), "あきの");
  EXPECT_FALSE(edit->document()->isUndoAvailable());
  EXPECT_EQ(edit->textCursor().position(), 0);
}

TEST_F(PlatformFastPaths, TextFieldSetToTheTextItShowsEndsAsASetTextWould) {
  auto field = Make<platform::TextField>(*w, "Score", Place(10, 60, 60, 20));
  auto* edit = static_cast<QLineEdit*>(platform::qt::WidgetOf(*field));
  field->SetText("16");
  edit->selectAll();
  edit->setCursorPosition(0);
  edit->setSelection(0, 1);
  field->SetText("16");
  EXPECT_EQ(edit->text(), QString("16"));
  EXPECT_FALSE(edit->hasSelectedText());
  EXPECT_EQ(edit->cursorPosition(), 0);
  field->SetText("17");
  EXPECT_EQ(field->Text(), "17");
}

TEST_F(PlatformFastPaths, TextFieldShowsTheStartOfALongTextTheProgramSets) {
  auto field = Make<platform::TextField>(*w, "Time", Place(10, 60, 60, 20));
  auto* edit = static_cast<QLineEdit*>(platform::qt::WidgetOf(*field));
  field->SetText("12.345678901234");
  EXPECT_EQ(edit->cursorPosition(), 0);
  EXPECT_FALSE(edit->hasSelectedText());
}

// ---- Fonts while a window is built --------------------------------------------------------------

// Its controls take fonts from their design, and its Open event changes one family, as the main
// window's does.
class FontedWindow : public platform::Window {
 public:
  String ClassName() const override { return "Fonted.Fonted"; }

 protected:
  void CreateControls() override {
    Make<platform::Label>(*this, "Caption",
                          Place(10, 10, 80, 20)
                              .Str("FontName", "MS 明朝")
                              .Single("FontSize", 12.0f)
                              .Bool("Bold", true)
                              .Str("Text", "得点:"));
    Make<platform::TextField>(*this, "Field",
                              Place(10, 40, 80, 20)
                                  .Str("FontName", "System")
                                  .Single("FontSize", 12.0f)
                                  .Str("Text", "0"));
    Make<platform::TextArea>(*this, "Area",
                             Place(10, 70, 200, 41)
                                 .Str("FontName", "Brush Script MT")
                                 .Single("FontSize", 13.0f));
  }
  void Event_Open() override {
    std::static_pointer_cast<platform::TextArea>(ControlNamed("Area"))->SetTextFont("平成明朝");
  }
};

TEST(PlatformFonts, ControlsMadeWhileTheirWindowIsBuiltShowTheirLastFontsOnceItIsOpen) {
  auto w = std::make_shared<FontedWindow>();
  w->Construct();
  const struct {
    const char* control;
    const char* family;
    int pixels;
    bool bold;
  } cases[] = {{"Caption", "MS 明朝", 12, true}, {"Field", "System", 12, false},
               {"Area", "平成明朝", 13, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    const auto control =
        std::dynamic_pointer_cast<platform::RectControl>(w->ControlNamed(c.control));
    ASSERT_TRUE(control);
    const QFont font = platform::qt::WidgetOf(*control)->font();
    EXPECT_EQ(font.families(), platform::qt::FontFamiliesFor(c.family));
    EXPECT_EQ(font.pixelSize(), c.pixels);
    EXPECT_EQ(font.bold(), c.bold);
  }
  // Once open, a font set takes effect at once.
  auto area = std::static_pointer_cast<platform::TextArea>(w->ControlNamed("Area"));
  area->SetTextFont("System");
  EXPECT_EQ(platform::qt::WidgetOf(*area)->font().families(),
            platform::qt::FontFamiliesFor("System"));
  w.reset();
  platform::CloseAllWindows();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// ---- Lists out of sight -------------------------------------------------------------------------

TEST_F(PlatformFastPaths, ListOutsideItsWindowIsNotShownUntilTheWindowGrowsOverIt) {
  const String rows = "あきの\rはるすぎて\r";
  auto list = Make<platform::Listbox>(
      *w, "Poems", Place(0, 250, 100, 45).Str("InitialValue", rows).Bool("Visible", true));
  auto hidden = Make<platform::Listbox>(
      *w, "Hidden", Place(0, 250, 100, 45).Str("InitialValue", "a\rb").Bool("Visible", false));
  auto inside = Make<platform::Listbox>(
      *w, "Inside", Place(250, 150, 100, 45).Str("InitialValue", "a").Bool("Visible", true));
  QWidget* top = platform::qt::WindowWidgetOf(*w);
  QWidget* list_widget = platform::qt::WidgetOf(*list);
  EXPECT_TRUE(list->Visible());  // as the design says; only Qt is spared showing it
  EXPECT_FALSE(list_widget->isVisibleTo(top));
  EXPECT_TRUE(platform::qt::WidgetOf(*inside)->isVisibleTo(top));  // partly in view
  EXPECT_EQ(static_cast<QListWidget*>(list_widget)->count(), 2);

  w->SetHeight(260);  // the window now reaches the list's top rows
  EXPECT_TRUE(list_widget->isVisibleTo(top));
  EXPECT_FALSE(platform::qt::WidgetOf(*hidden)->isVisibleTo(top));
  w->SetHeight(200);
  EXPECT_FALSE(list_widget->isVisibleTo(top));

  list->SetTop(10);  // moved into view
  EXPECT_TRUE(list_widget->isVisibleTo(top));
  list->SetVisible(false);
  EXPECT_FALSE(list_widget->isVisibleTo(top));
  EXPECT_FALSE(list->Visible());
}

// ---- Controls found by name ---------------------------------------------------------------------

TEST_F(PlatformFastPaths, AControlRegisteredAgainIsFoundUnderItsNewNameOnly) {
  auto first = Make<platform::Label>(*w, "First", Place(10, 10, 50, 20));
  auto second = Make<platform::Label>(*w, "Second", Place(10, 40, 50, 20));
  w->RegisterControl(first, "Renamed");
  EXPECT_EQ(w->ControlNamed("Renamed"), first);
  EXPECT_EQ(w->ControlNamed("Second"), second);
  EXPECT_THROW(w->ControlNamed("First"), platform::NilObjectException);
  // Two controls under one name: the first registered is found first, as in the register.
  w->RegisterControl(second, "Renamed");
  EXPECT_EQ(w->ControlNamed("Renamed"), first);
  EXPECT_EQ(w->Controls().size(), 2u);
}

// ---- Pictures as stored ------------------------------------------------------------------------

// The pictures are stored as uncompressed 8-bit palette PNGs and kept at a byte a pixel once
// loaded: that is what makes a cold press of Start cheap. A generator that compressed them, or a
// loader that expanded them, would pass every other test and slow the deal.
TEST(PlatformPictures, EveryPictureIsAnUncompressedPaletteKeptAtAByteAPixel) {
  for (int n = -1; n <= 99; ++n) {
    const QString name = n < 0 ? QString("Green") : QString("karuta%1").arg(n);
    SCOPED_TRACE(name.toStdString());
    const QString path = QString(NIMBREL_RESOURCES_DIR) + "/" + name + ".png";
    QImageReader reader(path, "png");
    ASSERT_TRUE(reader.canRead());
    EXPECT_EQ(reader.imageFormat(), QImage::Format_Indexed8);
    const QSize size = reader.size();
    EXPECT_GE(QFileInfo(path).size(), qint64{size.width()} * size.height())
        << "stored compressed";
    const auto picture = platform::Picture::FromResource(name.toStdString());
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->impl().image.format(), QImage::Format_Indexed8);
    EXPECT_EQ(picture->impl().image.size(), size);
  }
}

// A palette image written by Qt's PNG writer: stored (quality 100) or compressed (default).
QByteArray PalettePng(int quality, bool transparent) {
  QImage image(7, 5, QImage::Format_Indexed8);
  image.setColorTable({qRgba(10, 20, 30, transparent ? 0 : 255), qRgb(200, 100, 50),
                       qRgba(1, 2, 3, transparent ? 128 : 255)});
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, (x * 3 + y) % 3);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, "png");
  writer.setQuality(quality);
  writer.write(image);
  return bytes;
}

std::uint32_t ChunkCrc(const char* data, qsizetype size) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (qsizetype i = 0; i < size; ++i) {
    c ^= static_cast<unsigned char>(data[i]);
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

// The PNG with one bit of its pixels flipped: its checksums no longer match. With
// `fix_chunk_crc`, the pixel chunk's CRC is made right again, so that only the zlib stream's own
// checksum tells.
QByteArray WithAFlippedPixel(QByteArray png, bool fix_chunk_crc = false) {
  const qsizetype type = png.indexOf("IDAT");
  png[type + 30] = static_cast<char>(png[type + 30] ^ 1);
  if (fix_chunk_crc) {
    const auto* p = reinterpret_cast<const unsigned char*>(png.constData()) + type - 4;
    const qsizetype length = (qsizetype{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
    const std::uint32_t crc = ChunkCrc(png.constData() + type, length + 4);
    for (int i = 0; i < 4; ++i)
      png[type + 4 + length + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xFFu);
  }
  return png;
}

QByteArray TrueColourPng() {
  QImage rgb(4, 4, QImage::Format_RGB32);
  rgb.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter(&buffer, "png").write(rgb);
  return bytes;
}

TEST(PlatformPictures, AnyPngLoadsAndAnythingBrokenGivesNoPicture) {
  struct Case {
    const char* what;
    QByteArray bytes;
    QSize size;  // empty: no picture
    QImage::Format format;
  };
  const QByteArray stored = PalettePng(100, true);
  const Case cases[] = {
      {"a stored palette", stored, {7, 5}, QImage::Format_Indexed8},
      {"a compressed palette", PalettePng(-1, false), {7, 5}, QImage::Format_Indexed8},
      {"true colour", TrueColourPng(), {4, 4}, QImage::Format_RGB32},
      {"empty", QByteArray(), {}, QImage::Format_Invalid},
      {"not a PNG", QByteArray("GIF89a and so on"), {}, QImage::Format_Invalid},
      {"cut short", stored.left(stored.size() - 20), {}, QImage::Format_Invalid},
      {"a flipped bit in the pixels", WithAFlippedPixel(stored), {}, QImage::Format_Invalid},
      {"a flipped bit under a right chunk CRC", WithAFlippedPixel(stored, true), {},
       QImage::Format_Invalid},
  };
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const auto saved = platform::ResourceFolders();
  platform::SetResourceFolders({dir.path().toStdString()});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile file(dir.filePath("picture.png"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.bytes);
    file.close();
    const auto picture = platform::Picture::FromResource("picture");
    if (c.size.isEmpty()) {
      EXPECT_EQ(picture, nullptr);
    } else {
      ASSERT_TRUE(picture);
      EXPECT_EQ(QSize(int(picture->Width()), int(picture->Height())), c.size);
      EXPECT_EQ(picture->impl().image.format(), c.format);
    }
  }
  platform::SetResourceFolders(saved);
}

// ---- Pictures drawn through renderings at their shown size --------------------------------------

platform::PicturePtr PictureOf(const QImage& image) {
  auto impl = std::make_unique<platform::Picture::Impl>();
  impl->image = image;
  return std::make_shared<platform::Picture>(std::move(impl));
}

// A picture with fine detail, rounded transparent corners and a palette, as a card face has.
QImage DetailedPicture(int width, int height) {
  QImage image(width, height, QImage::Format_ARGB32);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const bool corner = (x < 3 || x >= width - 3) && (y < 3 || y >= height - 3);
      image.setPixel(x, y, corner ? qRgba(0, 0, 0, (x + y) % 2 ? 0 : 90)
                                  : qRgb((x * 37) % 256, (y * 11) % 256, ((x ^ y) * 5) % 256));
    }
  return image;
}

// Draws `pic` over a grey image of the canvas size times `ratio`, as a Paint handler does.
QImage Drawn(const QImage& picture, double width, double height, qreal ratio,
             bool through_platform, QPointF at = {}) {
  QImage screen(qRound((width + 2 * at.x()) * ratio), qRound((height + 2 * at.y()) * ratio),
                QImage::Format_ARGB32_Premultiplied);
  screen.setDevicePixelRatio(ratio);
  screen.fill(Qt::gray);
  QPainter painter(&screen);
  if (through_platform) {
    platform::Graphics::Impl context{&painter, Integer(width), Integer(height)};
    platform::Graphics g(context);
    g.DrawPicture(PictureOf(picture), at.x(), at.y(), width, height, 0, 0, picture.width(),
                  picture.height());
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.drawImage(QRectF(at.x(), at.y(), width, height), picture, QRectF(picture.rect()));
  }
  return screen;
}

int LargestDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return 256;
  int largest = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
    }
  return largest;
}

TEST(PlatformRenderings, APictureDrawnThroughItsRenderingLooksAsDrawnDirectly) {
  struct Case {
    const char* what;
    QImage picture;
    double width, height;
    qreal ratio;
    QPointF at;
  };
  const QImage detailed = DetailedPicture(140, 320);
  const Case cases[] = {
      {"a card face at half size", detailed, 70, 160, 1.0, {}},
      {"the same face at a mat's size: a rendering of its own", detailed, 90, 170, 1.0, {}},
      {"the same face as a palette picture",
       detailed.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither), 70, 160, 1.0, {}},
      {"an opaque mat at other proportions",
       DetailedPicture(180, 340).convertToFormat(QImage::Format_RGB32), 70, 160, 1.0, {}},
      {"a face on a high-density screen", detailed, 70, 160, 2.0, {}},
      {"a tiny picture stretched", DetailedPicture(2, 2), 70, 160, 1.0, {}},
      {"off the pixel grid: drawn directly", detailed, 70.5, 160.25, 1.0, {0.5, 0.25}},
      {"at an offset", detailed, 70, 160, 1.0, {3, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int again = 0; again < 2; ++again)  // made, then taken from the kept renderings
      EXPECT_LE(LargestDifference(Drawn(c.picture, c.width, c.height, c.ratio, true, c.at),
                                  Drawn(c.picture, c.width, c.height, c.ratio, false, c.at)),
                1);
  }
}

TEST(PlatformRenderings, AChangedPictureIsNeverDrawnFromAnOldRendering) {
  QImage image = DetailedPicture(140, 320);
  const QImage before = Drawn(image, 70, 160, 1.0, true);
  image.fill(Qt::blue);  // a new QImage state: its cache key changes
  const QImage after = Drawn(image, 70, 160, 1.0, true);
  EXPECT_EQ(after.pixelColor(35, 80), QColor(Qt::blue));
  EXPECT_NE(before, after);
}

// ---- Shortcut texts -----------------------------------------------------------------------------

TEST(PlatformShortcuts, CmdOrCommandBeforeAPlusBecomesCtrl) {
  // The rule: "Cmd" or "Command", in any case, at the start or after a "+", and followed by a
  // "+", becomes "Ctrl"; a "+" taken by one such word does not start the next.
  const QRegularExpression rule(QStringLiteral("(^|\\+)(Cmd|Command)\\+"),
                                QRegularExpression::CaseInsensitiveOption);
  for (const char* text : {"Cmd+Q", "cmd+shift+z", "Command+V", "Shift+Cmd+X", "Cmd", "Cmd+Cmd+X",
                           "Cmdx+Q", "Ctrl+Q", "Cmd++", "A+Command+B", "F1", "Alt+Cmd+Command+K"}) {
    SCOPED_TRACE(text);
    QString rewritten = QString::fromUtf8(text);
    rewritten.replace(rule, QStringLiteral("\\1Ctrl+"));
    EXPECT_EQ(platform::qt::ShortcutSequence(text),
              QKeySequence(rewritten, QKeySequence::PortableText));
  }
  EXPECT_EQ(platform::qt::ShortcutSequence(""), QKeySequence());
}

}  // namespace
