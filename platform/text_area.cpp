// TextArea on Qt: a QPlainTextEdit whose line breaks are CR on the program's side.
#include "platform/text_area.h"

#include <QPalette>
#include <QPlainTextEdit>
#include <QTextCursor>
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

void TextArea::SetText(const String& text) {
  QPlainTextEdit& edit = Edit(*this);
  const QString wanted = qt::LinesToQt(text);
  const QString shown = edit.toPlainText();
  // Setting the text lays the whole document out again and shapes every line of it. A text that
  // is already shown needs no work, and one that only grows at its end (the prompt gains one
  // character a tick) is appended; either way the area ends as a new text leaves it: cursor at the
  // start, nothing selected, no undo history, not modified.
  if (wanted.size() >= shown.size() && wanted.startsWith(shown) &&
      !wanted.mid(shown.size()).contains(QLatin1Char('\n'))) {
    QTextDocument& document = *edit.document();
    if (wanted.size() > shown.size()) {
      const bool undo = document.isUndoRedoEnabled();
      document.setUndoRedoEnabled(false);
      // In one edit block the block is laid out once, at its end, not at every cursor step.
      QTextCursor end(&document);
      end.beginEditBlock();
      end.movePosition(QTextCursor::End);
      end.insertText(wanted.mid(shown.size()));
      end.endEditBlock();
      document.setUndoRedoEnabled(undo);
    } else if (document.isUndoAvailable() || document.isRedoAvailable()) {
      document.clearUndoRedoStacks();
    }
    document.setModified(false);
    const QTextCursor cursor = edit.textCursor();
    if (cursor.position() != 0 || cursor.hasSelection()) edit.moveCursor(QTextCursor::Start);
    return;
  }
  edit.setPlainText(wanted);
}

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
