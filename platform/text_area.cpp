// TextArea on Qt: a QPlainTextEdit whose line breaks are CR on the program's side.
#include "platform/text_area.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextDocument>

#include "platform/qt_impl.h"

namespace platform {

namespace {

QPlainTextEdit& Edit(const TextArea& area) {
  return static_cast<QPlainTextEdit&>(area.impl().Widget());
}

QPlainTextEdit* NewAreaWidget(Window& owner) {
  auto* edit = new QPlainTextEdit(qt::ContentWidget(owner));
  // A narrow inset, so that two lines of a 12-point text fit the 41-point prompt area.
  edit->document()->setDocumentMargin(2);
  return edit;
}

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(role, qt::ToQColor(color));
  widget.setPalette(palette);
}

}  // namespace

TextArea::TextArea(Window& owner)
    : RectControl(owner, MakeControlImpl(owner, NewAreaWidget(owner))) {}

TextArea::~TextArea() = default;

String TextArea::Text() const { return qt::LinesFromQt(Edit(*this).toPlainText()); }

void TextArea::SetText(const String& text) { Edit(*this).setPlainText(qt::LinesToQt(text)); }

const String& TextArea::TextFont() const { return impl().font.family; }

void TextArea::SetTextFont(const String& family) {
  impl().Widget();
  impl().font.family = family;
  impl().ApplyFont();
}

Double TextArea::TextSize() const { return impl().font.size; }

void TextArea::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "Text") {
    SetText(AsString(entry));
  } else if (name == "ReadOnly") {
    Edit(*this).setReadOnly(AsBoolean(entry));
  } else if (name == "HasVerticalScrollbar") {
    Edit(*this).setVerticalScrollBarPolicy(AsBoolean(entry) ? Qt::ScrollBarAsNeeded
                                                            : Qt::ScrollBarAlwaysOff);
  } else if (name == "HasHorizontalScrollbar") {
    // Without a horizontal scroll bar long lines wrap at the area's width.
    const bool bar = AsBoolean(entry);
    Edit(*this).setLineWrapMode(bar ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    Edit(*this).setHorizontalScrollBarPolicy(bar ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  } else if (name == "HasBorder") {
    Edit(*this).setFrameShape(AsBoolean(entry) ? QFrame::StyledPanel : QFrame::NoFrame);
  } else if (name == "BackgroundColor") {
    SetPaletteColor(Edit(*this), QPalette::Base, AsColor(entry));
  } else if (name == "TextColor") {
    SetPaletteColor(Edit(*this), QPalette::Text, AsColor(entry));
  } else {
    impl().ApplyFontProperty(entry);
  }
  RectControl::ApplyProperty(entry);
}

}  // namespace platform
