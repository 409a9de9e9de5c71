// Internal to the platform: fonts asked for by design names, resolved to installed faces.
#pragma once

#include <QFont>
#include <QStringList>

#include "platform/types.h"

namespace platform::qt {

// The installed families to ask Qt for when the design names `name`, best first (later ones supply
// the glyphs the first lacks). Resolved on the first request for each name, then kept.
//   "平成明朝", "MS 明朝", "MS明朝": a Mincho face (IPAex, IPA, Noto Serif CJK), else the serif
//   face; "System": the desktop's interface font; a brush-script face that is not installed: a
//   cursive face, then the Mincho face for Japanese; any other name: itself.
const QStringList& FontFamiliesFor(const String& name);

// The pixel size of FontSize 0: the application font's size, or 13 px.
int DefaultFontPixelSize();

// A font of family `name` at `size` points, a point being one logical pixel (0: the default size).
QFont MakeFont(const String& name, Double size, bool bold, bool italic, bool underline);

}  // namespace platform::qt
