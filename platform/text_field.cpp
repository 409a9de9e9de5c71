// TextField on Qt: a QLineEdit with an Open event.
#include "platform/text_field.h"

#include <QLineEdit>
#include <QPalette>

#include <utility>

#include "platform/qt_impl.h"

namespace platform {

namespace {

QLineEdit& Edit(const TextField& field) { return static_cast<QLineEdit&>(field.impl().Widget()); }

QLineEdit* NewEditWidget(Window& owner) { return new QLineEdit(qt::ContentWidget(owner)); }

void SetPaletteColor(QWidget& widget, QPalette::ColorRole role, Color color) {
  QPalette palette = widget.palette();
  palette.setColor(role, qt::ToQColor(color));
  widget.setPalette(palette);
}

}  // namespace

TextField::TextField(Window& owner)
    : RectControl(owner, MakeControlImpl(owner, NewEditWidget(owner))) {}

TextField::~TextField() = default;

String TextField::Text() const { return qt::FromQString(Edit(*this).text()); }

void TextField::SetText(const String& text) {
  QLineEdit& edit = Edit(*this);
  // A line edit lays its text out at once: in the font it is to show, not first in the default.
  impl().ApplyPendingFont();
  const QString wanted = qt::ToQString(text);
  // A text the program sets shows from its first character: a narrow field then shows the
  // leading digits of a long number, not its tail. The timer sets the same status texts every
  // second: a text already shown is not laid out again, and still ends as a new text would.
  if (edit.text() == wanted) {
    if (edit.hasSelectedText() || edit.cursorPosition() != 0) edit.home(false);
    return;
  }
  edit.setText(wanted);
  edit.home(false);
}

const String& TextField::TextFont() const { return impl().font.family; }

void TextField::SetTextFont(const String& family) {
  impl().Widget();
  impl().font.family = family;
  impl().ApplyFont();
}

Double TextField::TextSize() const { return impl().font.size; }

void TextField::ConnectOpen(OpenHandler handler, String parameters) {
  open_ = std::move(handler);
  RecordConnection(events::kOpen, std::move(parameters));
}

void TextField::RaiseOpen() {
  if (open_) open_(*this);
}

void TextField::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "Text") {
    SetText(AsString(entry));
  } else if (name == "BackgroundColor") {
    SetPaletteColor(Edit(*this), QPalette::Base, AsColor(entry));
  } else if (name == "TextColor") {
    SetPaletteColor(Edit(*this), QPalette::Text, AsColor(entry));
  } else if (name == "HasBorder") {
    Edit(*this).setFrame(AsBoolean(entry));
  } else if (name == "ReadOnly") {
    Edit(*this).setReadOnly(AsBoolean(entry));
  } else if (name == "Password") {
    Edit(*this).setEchoMode(AsBoolean(entry) ? QLineEdit::Password : QLineEdit::Normal);
  } else if (name == "Hint") {
    Edit(*this).setPlaceholderText(qt::ToQString(AsString(entry)));
  } else if (name == "MaximumCharactersAllowed") {
    const Integer limit = AsInteger(entry);  // 0: no limit of its own
    Edit(*this).setMaxLength(limit > 0 && limit < 32767 ? static_cast<int>(limit) : 32767);
  } else if (name == "TextAlignment") {
    const Integer value = AsInteger(entry);
    Edit(*this).setAlignment((value == 2   ? Qt::AlignHCenter
                              : value == 3 ? Qt::AlignRight
                                           : Qt::AlignLeft) |
                             Qt::AlignVCenter);
  } else {
    impl().ApplyFontProperty(entry);
  }
  RectControl::ApplyProperty(entry);
}

}  // namespace platform
