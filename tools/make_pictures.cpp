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
#include <QImageWriter>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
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

// ---- A palette of at most 256 colours ----------------------------------------------------------
//
// The pictures are stored with a palette: the program then keeps each one decoded at a byte a
// pixel (100 faces in 4.5 MB instead of 18 MB) and decodes it about ten times faster. The mat
// has fewer than 256 colours and is stored exactly. A face has some 650 (its grain and the
// anti-aliased ink over it); they are reduced to 256 by a median cut refined by k-means, which
// leaves every channel of every pixel within 2 steps of 255 of its drawn colour (0.02 on average
// over the 100 faces): too little to see.

// A colour as it is seen: its premultiplied channels and its alpha, as numbers.
struct Seen {
  double a, r, g, b;
};

Seen SeenOf(QRgb argb) {
  const QRgb p = qPremultiply(argb);
  return {static_cast<double>(qAlpha(p)), static_cast<double>(qRed(p)),
          static_cast<double>(qGreen(p)), static_cast<double>(qBlue(p))};
}

double Distance(const Seen& x, const Seen& y) {
  const double da = x.a - y.a, dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b;
  return da * da + dr * dr + dg * dg + db * db;
}

struct Weighted {
  QRgb argb;
  Seen seen;
  double count;
};

double Channel(const Seen& s, int axis) {
  return axis == 0 ? s.a : axis == 1 ? s.r : axis == 2 ? s.g : s.b;
}

// Median cut: splits the box whose colours spread widest (weighted by their pixels) at the
// weighted median of its widest channel, until there are `wanted` boxes.
std::vector<std::vector<Weighted>> MedianCut(std::vector<Weighted> colours, std::size_t wanted) {
  std::vector<std::vector<Weighted>> boxes{std::move(colours)};
  while (boxes.size() < wanted) {
    std::size_t widest_box = boxes.size();
    int widest_axis = 0;
    double widest = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].size() < 2) continue;
      double weight = 0;
      for (const Weighted& c : boxes[i]) weight += c.count;
      for (int axis = 0; axis < 4; ++axis) {
        double low = 1e9, high = -1e9;
        for (const Weighted& c : boxes[i]) {
          low = std::min(low, Channel(c.seen, axis));
          high = std::max(high, Channel(c.seen, axis));
        }
        const double spread = (high - low) * std::sqrt(weight);
        if (spread > widest) {
          widest = spread;
          widest_box = i;
          widest_axis = axis;
        }
      }
    }
    if (widest_box == boxes.size()) break;  // every box holds one colour
    std::vector<Weighted>& box = boxes[widest_box];
    std::sort(box.begin(), box.end(), [widest_axis](const Weighted& x, const Weighted& y) {
      const double cx = Channel(x.seen, widest_axis), cy = Channel(y.seen, widest_axis);
      return cx != cy ? cx < cy : x.argb < y.argb;
    });
    double total = 0;
    for (const Weighted& c : box) total += c.count;
    double running = 0;
    std::size_t cut = 1;
    for (; cut < box.size() - 1; ++cut) {
      running += box[cut - 1].count;
      if (running >= total / 2) break;
    }
    std::vector<Weighted> upper(box.begin() + static_cast<std::ptrdiff_t>(cut), box.end());
    box.resize(cut);
    boxes.push_back(std::move(upper));
  }
  return boxes;
}

std::size_t Nearest(const std::vector<Seen>& palette, const Seen& colour) {
  std::size_t best = 0;
  double best_distance = Distance(palette[0], colour);
  for (std::size_t i = 1; i < palette.size(); ++i) {
    const double d = Distance(palette[i], colour);
    if (d < best_distance) {
      best_distance = d;
      best = i;
    }
  }
  return best;
}

QRgb ArgbOf(const Seen& s) {
  const auto channel = [](double v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0)));
  };
  return qUnpremultiply(qRgba(channel(s.r), channel(s.g), channel(s.b), channel(s.a)));
}

// The picture as an 8-bit palette image that shows the same colours, or within a few steps.
QImage ToPalette(const QImage& drawn) {
  const QImage argb = drawn.convertToFormat(QImage::Format_ARGB32);
  std::map<QRgb, double> histogram;
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x) histogram[line[x]] += 1;
  }
  std::vector<Weighted> colours;
  for (const auto& [colour, count] : histogram) colours.push_back({colour, SeenOf(colour), count});

  std::vector<Seen> palette;
  if (colours.size() <= 256) {
    for (const Weighted& c : colours) palette.push_back(c.seen);
  } else {
    for (const auto& box : MedianCut(colours, 256)) {
      Seen mean{0, 0, 0, 0};
      double weight = 0;
      for (const Weighted& c : box) {
        mean = {mean.a + c.seen.a * c.count, mean.r + c.seen.r * c.count,
                mean.g + c.seen.g * c.count, mean.b + c.seen.b * c.count};
        weight += c.count;
      }
      palette.push_back({mean.a / weight, mean.r / weight, mean.g / weight, mean.b / weight});
    }
    // A few rounds of k-means: each colour to its nearest entry, each entry to its colours' mean.
    for (int round = 0; round < 8; ++round) {
      std::vector<Seen> sum(palette.size(), Seen{0, 0, 0, 0});
      std::vector<double> weight(palette.size(), 0);
      for (const Weighted& c : colours) {
        const std::size_t i = Nearest(palette, c.seen);
        sum[i] = {sum[i].a + c.seen.a * c.count, sum[i].r + c.seen.r * c.count,
                  sum[i].g + c.seen.g * c.count, sum[i].b + c.seen.b * c.count};
        weight[i] += c.count;
      }
      for (std::size_t i = 0; i < palette.size(); ++i)
        if (weight[i] > 0)
          palette[i] = {sum[i].a / weight[i], sum[i].r / weight[i], sum[i].g / weight[i],
                        sum[i].b / weight[i]};
    }
  }

  QImage indexed(argb.size(), QImage::Format_Indexed8);
  QList<QRgb> table;
  for (const Seen& entry : palette) table.push_back(ArgbOf(entry));
  indexed.setColorTable(table);
  std::map<QRgb, uchar> index_of;
  for (const Weighted& c : colours) index_of[c.argb] = static_cast<uchar>(Nearest(palette, c.seen));
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    uchar* out = indexed.scanLine(y);
    for (int x = 0; x < argb.width(); ++x) out[x] = index_of[line[x]];
  }
  return indexed;
}

// Stored uncompressed (a PNG writer's quality 100): inflating a face costs five times as much as
// reading its 46 KB, and a face is decoded while the player waits for the cards.
bool Save(const QImage& image, const QDir& folder, const QString& name) {
  const QString path = folder.filePath(name + ".png");
  QImageWriter writer(path, "png");
  writer.setQuality(100);
  if (writer.write(ToPalette(image))) return true;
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
