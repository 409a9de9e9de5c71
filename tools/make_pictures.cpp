// make_pictures: draws the mat "Green" and the card faces karuta0..karuta99 as PNGs into a folder.
//
// Usage: make_pictures <output folder>. Run it under QT_QPA_PLATFORM=offscreen; it needs no
// display. Each face shows the lower phrase of its poem in hiragana, in vertical columns read from
// right to left, as a real torifuda does. Everything random comes from fixed seeds, so two runs
// with the same fonts give the same files.
#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"
#include "window/odai_poems.h"

namespace {

// Twice the canvas sizes (70x160 card, 90x170 mat), sharp on high-density screens.
constexpr int kCardWidth = 140;
constexpr int kCardHeight = 320;
constexpr int kMatWidth = 180;
constexpr int kMatHeight = 340;

constexpr int kMaxPerColumn = 7;
constexpr int kMinColumns = 3;
constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";

// Fixed seeds: the build must give the same pictures every time.
constexpr std::uint32_t kMatSeed = 0x4E696D62u;
constexpr std::uint32_t kCardSeed = 0x4B617275u;

// Picks a Mincho face: IPAex Mincho first, then any serif CJK face installed.
QString PickMinchoFamily() {
  const QStringList installed = QFontDatabase::families();
  for (const char* wanted : {"IPAexMincho", "IPAex明朝", "Noto Serif CJK JP", "Noto Serif JP",
                             "IPAMincho", "IPA明朝", "Source Han Serif JP"}) {
    const QString name = QString::fromUtf8(wanted);
    if (installed.contains(name, Qt::CaseInsensitive)) return name;
  }
  for (const QString& family : installed) {
    if (family.contains("Mincho", Qt::CaseInsensitive) || family.contains(QString::fromUtf8("明朝")) ||
        family.contains("Serif CJK", Qt::CaseInsensitive))
      return family;
  }
  std::fprintf(stderr, "make_pictures: no Mincho face installed; using the default serif face\n");
  return QString();
}

// Small uniform noise in [-amplitude, amplitude], from the engine's raw output so that the
// numbers do not depend on the standard library's distributions.
int Jitter(std::mt19937& engine, int amplitude) {
  const auto span = static_cast<std::uint32_t>(2 * amplitude + 1);
  return static_cast<int>(engine() % span) - amplitude;
}

QRgb Shade(QColor base, int delta) {
  return qRgb(std::clamp(base.red() + delta, 0, 255), std::clamp(base.green() + delta, 0, 255),
              std::clamp(base.blue() + delta, 0, 255));
}

// The mat: a green felt with a fine weave, soft blotches and a darker rim.
QImage DrawMat() {
  QImage image(kMatWidth, kMatHeight, QImage::Format_RGB32);
  std::mt19937 engine(kMatSeed);
  const QColor felt(44, 104, 60);

  // Low-frequency blotches: a coarse grid of offsets, interpolated between its knots.
  constexpr int kCell = 20;
  const int grid_w = kMatWidth / kCell + 2;
  const int grid_h = kMatHeight / kCell + 2;
  std::vector<int> knots(static_cast<std::size_t>(grid_w * grid_h));
  for (int& knot : knots) knot = Jitter(engine, 5);
  auto knot = [&](int gx, int gy) { return knots[static_cast<std::size_t>(gy * grid_w + gx)]; };

  for (int y = 0; y < kMatHeight; ++y) {
    for (int x = 0; x < kMatWidth; ++x) {
      const double fx = static_cast<double>(x) / kCell;
      const double fy = static_cast<double>(y) / kCell;
      const int gx = static_cast<int>(fx);
      const int gy = static_cast<int>(fy);
      const double tx = fx - gx;
      const double ty = fy - gy;
      const double blotch = (knot(gx, gy) * (1 - tx) + knot(gx + 1, gy) * tx) * (1 - ty) +
                            (knot(gx, gy + 1) * (1 - tx) + knot(gx + 1, gy + 1) * tx) * ty;
      const int weave = ((x + y) % 4 == 0) ? 3 : ((x - y) % 4 == 0 ? -2 : 0);
      // Darken toward the rim, as a cloth laid on a board does.
      const int edge = std::min({x, y, kMatWidth - 1 - x, kMatHeight - 1 - y});
      const int rim = edge < 8 ? -(8 - edge) * 3 : 0;
      const int delta = static_cast<int>(blotch) + weave + Jitter(engine, 6) + rim;
      image.setPixel(x, y, Shade(felt, delta));
    }
  }
  return image;
}

// The lower phrase of a poem: the text after its ideographic space.
QString LowerPhrase(std::string_view poem) {
  const std::size_t gap = poem.find(kIdeographicSpace);
  const std::string_view lower =
      gap == std::string_view::npos ? poem : poem.substr(gap + kIdeographicSpace.size());
  return QString::fromUtf8(lower.data(), static_cast<qsizetype>(lower.size()));
}

// Splits `count` characters into columns of at most kMaxPerColumn, at least three as on a real
// torifuda, as evenly as can be, the longer columns first (they are read first).
std::vector<int> ColumnLengths(int count) {
  const int columns = std::max(kMinColumns, (count + kMaxPerColumn - 1) / kMaxPerColumn);
  std::vector<int> lengths(static_cast<std::size_t>(columns), count / columns);
  for (int i = 0; i < count % columns; ++i) ++lengths[static_cast<std::size_t>(i)];
  return lengths;
}

// A card face: cream card stock with a border and a thin inner border, the lower phrase in ink.
QImage DrawCard(const QString& lower, const QString& family, std::mt19937& engine) {
  QImage image(kCardWidth, kCardHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);

  // Paper grain on the cream stock, then rounded corners cut out so the mat shows through.
  const QColor cream(246, 239, 222);
  QImage paper(kCardWidth, kCardHeight, QImage::Format_RGB32);
  for (int y = 0; y < kCardHeight; ++y)
    for (int x = 0; x < kCardWidth; ++x) paper.setPixel(x, y, Shade(cream, Jitter(engine, 3)));

  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QRectF card(1.0, 1.0, kCardWidth - 2.0, kCardHeight - 2.0);
  QPainterPath outline;
  outline.addRoundedRect(card, 7.0, 7.0);
  p.fillPath(outline, QBrush(paper));
  p.setPen(QPen(QColor(92, 70, 48), 2.5));
  p.drawPath(outline);

  // The thin inner border of a torifuda.
  const QRectF inner = card.adjusted(7.0, 7.0, -7.0, -7.0);
  p.setPen(QPen(QColor(140, 116, 86), 1.0));
  p.drawRect(inner);

  // The columns, rightmost first, each read from top to bottom; later columns start a little
  // lower, as the hand of a calligrapher sets them.
  const QRectF area = inner.adjusted(5.0, 10.0, -5.0, -10.0);
  const std::vector<int> lengths = ColumnLengths(static_cast<int>(lower.size()));
  const int columns = static_cast<int>(lengths.size());
  const int longest = *std::max_element(lengths.begin(), lengths.end());
  const double pitch = area.width() / columns;
  const double row = std::min(pitch * 1.15, area.height() / longest);
  QFont font(family);
  font.setStyleHint(QFont::Serif);
  font.setPixelSize(static_cast<int>(std::min(pitch, row) * 0.84));
  p.setFont(font);
  p.setPen(QColor(30, 26, 22));

  int next = 0;
  for (int c = 0; c < columns; ++c) {
    const int length = lengths[static_cast<std::size_t>(c)];
    const double room = area.height() - length * row;
    const double top = area.top() + std::min(c * row * 0.6, std::max(room, 0.0));
    const double left = area.right() - (c + 1) * pitch;
    for (int r = 0; r < length; ++r, ++next) {
      const QRectF box(left, top + r * row, pitch, row);
      p.drawText(box, Qt::AlignCenter, lower.mid(next, 1));
    }
  }
  p.end();
  return image;
}

bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name + ".png");
  if (image.save(path, "PNG")) return true;
  std::fprintf(stderr, "make_pictures: cannot write %s\n", path.toLocal8Bit().constData());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_pictures <output folder>\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(folder.path())) {
    std::fprintf(stderr, "make_pictures: cannot make %s\n", argv[1]);
    return 1;
  }

  bool ok = Save(DrawMat(), folder, "Green");
  const QString family = PickMinchoFamily();
  std::mt19937 engine(kCardSeed);
  for (platform::Integer poem_num = 0; poem_num <= 99; ++poem_num) {
    const QImage face = DrawCard(LowerPhrase(nimbrel::OdaiPoem(poem_num)), family, engine);
    ok = Save(face, folder, "karuta" + QString::number(poem_num)) && ok;
  }
  return ok ? 0 : 1;
}
