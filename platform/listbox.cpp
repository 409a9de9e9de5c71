// Listbox on Qt: a QListWidget whose rows come from one CR-separated design text.
#include "platform/listbox.h"

#include <QListWidget>
#include <QStringList>

#include <string>

#include "platform/exceptions.h"
#include "platform/qt_impl.h"

namespace platform {

namespace {

// The cast holds because the constructor always builds the widget with NewListWidget.
QListWidget& ListWidget(const Listbox& box) {
  return static_cast<QListWidget&>(box.impl().Widget());
}

QListWidget* NewListWidget(Window& owner) { return new QListWidget(qt::ContentWidget(owner)); }

}  // namespace

Listbox::Listbox(Window& owner)
    : RectControl(owner, MakeControlImpl(owner, NewListWidget(owner))) {
  // The flag is set before UpdateShown so that the update already takes it into account.
  impl().shown_only_where_seen = true;
  impl().UpdateShown();
}

Listbox::~Listbox() = default;

const String& Listbox::List(Integer row) const {
  // With 3 rows, row 3 throws "list box row 3 outside 0..2". With no rows every row throws, and
  // the message reads "0..-1".
  if (row < 0 || row >= ListCount())
    throw OutOfBoundsException("list box row " + std::to_string(row) + " outside 0.." +
                               std::to_string(ListCount() - 1));
  return rows_[static_cast<std::size_t>(row)];
}

const String& Listbox::TextFont() const { return impl().font.family; }
Double Listbox::TextSize() const { return impl().font.size; }

// Splits at each CR. "a\rb\r" gives "a" and "b"; "a\r\rb" gives "a", "" and "b"; "\ra" gives ""
// and "a"; an empty text gives no rows.
void Listbox::SetInitialValue(const String& text) {
  QListWidget& widget = ListWidget(*this);
  std::vector<String> rows;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t cr = text.find('\r', start);
    if (cr == String::npos) {
      rows.push_back(text.substr(start));
      break;
    }
    rows.push_back(text.substr(start, cr - start));
    start = cr + 1;  // a CR after the last row ends the text without a further row
  }
  // Clearing first makes a new InitialValue replace the old rows rather than add to them. rows_ is
  // set after the widget is filled, so List reads the same rows the view shows.
  widget.clear();
  // Added in one insertion: row by row, the view handles a hundred insertions.
  QStringList texts;
  texts.reserve(static_cast<qsizetype>(rows.size()));
  for (const auto& row : rows) texts.push_back(qt::ToQString(row));
  widget.addItems(texts);
  rows_ = std::move(rows);
}

// Names not matched here go to the font properties, and every entry still passes on to
// RectControl::ApplyProperty afterwards.
void Listbox::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "InitialValue") {
    SetInitialValue(AsString(entry));
  } else if (name == "HasVerticalScrollbar") {
    // True shows a bar only when the rows overflow; false never shows one.
    ListWidget(*this).setVerticalScrollBarPolicy(AsBoolean(entry) ? Qt::ScrollBarAsNeeded
                                                                  : Qt::ScrollBarAlwaysOff);
  } else if (name == "HasHorizontalScrollbar") {
    ListWidget(*this).setHorizontalScrollBarPolicy(AsBoolean(entry) ? Qt::ScrollBarAsNeeded
                                                                    : Qt::ScrollBarAlwaysOff);
  } else if (name == "HasBorder") {
    // True draws the style's panel frame; false draws none.
    ListWidget(*this).setFrameShape(AsBoolean(entry) ? QFrame::StyledPanel : QFrame::NoFrame);
  } else {
    impl().ApplyFontProperty(entry);
  }
  RectControl::ApplyProperty(entry);
}

}  // namespace platform
