// Fonts by design name: Mincho names, "System" and brush-script names mapped onto installed faces.
#include "platform/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/qt_impl.h"

namespace platform::qt {

namespace {

bool IsMinchoName(const String& name) {
  return name == "平成明朝" || name == "MS 明朝" || name == "MS明朝";
}

bool IsBrushScriptName(const QString& name) {
  return name.contains(QLatin1String("brush script"), Qt::CaseInsensitive);
}

// The family Qt actually gives for a generic request, through fontconfig's aliases.
QString MatchedFamily(const QString& generic, QFont::StyleHint hint) {
  QFont font(generic);
  font.setStyleHint(hint);
  return QFontInfo(font).family();
}

const QString& MinchoFamily() {
  static const QString family = [] {
    const QStringList installed = QFontDatabase::families();
    for (const char* candidate :
         {"IPAexMincho", "IPAMincho", "Noto Serif CJK JP", "Noto Serif JP"}) {
      const QString name = QString::fromLatin1(candidate);
      if (installed.contains(name, Qt::CaseInsensitive)) return name;
    }
    return MatchedFamily(QStringLiteral("serif"), QFont::Serif);
  }();
  return family;
}

// A cursive face, or nothing when fontconfig has none (it then answers with the plain default).
QString CursiveFamily() {
  const QString cursive = MatchedFamily(QStringLiteral("cursive"), QFont::Cursive);
  const QString plain = QFontInfo(QFont()).family();
  return cursive.compare(plain, Qt::CaseInsensitive) == 0 ? QString() : cursive;
}

QStringList Resolve(const String& name) {
  if (IsMinchoName(name)) return {MinchoFamily()};
  if (name == "System" || name.empty())
    return {QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()};
  const QString asked = ToQString(name);
  if (QFontDatabase::hasFamily(asked)) return {asked, MinchoFamily()};
  if (IsBrushScriptName(asked)) {
    const QString cursive = CursiveFamily();
    if (!cursive.isEmpty()) return {cursive, MinchoFamily()};
    return {MinchoFamily()};
  }
  return {asked};
}

}  // namespace

const QStringList& FontFamiliesFor(const String& name) {
  static std::map<String, QStringList> resolved;
  auto it = resolved.find(name);
  if (it == resolved.end()) it = resolved.emplace(name, Resolve(name)).first;
  return it->second;
}

int DefaultFontPixelSize() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return 13;
  const int size = QFontInfo(QGuiApplication::font()).pixelSize();
  return size > 0 ? size : 13;
}

QFont MakeFont(const String& name, Double size, bool bold, bool italic, bool underline) {
  QFont font;
  font.setFamilies(FontFamiliesFor(name));
  // A point is one logical pixel, as on the desktop the design was drawn for.
  const int pixels =
      size > 0 && std::isfinite(size) ? static_cast<int>(std::lround(std::min(size, 4096.0))) : 0;
  font.setPixelSize(pixels > 0 ? pixels : DefaultFontPixelSize());
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  // Kana, kanji and digits need no shaping to be drawn right; without it a text is laid out at
  // about two thirds of the cost (the prompt is laid out again at every tick). Scripts that need
  // shaping still get it.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

}  // namespace platform::qt
