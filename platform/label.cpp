// Label on Qt: a QLabel showing plain text, CR as a line break, not selectable unless asked.
#include "platform/label.h"

#include <QLabel>
#include <QPalette>

#include "platform/qt_impl.h"

namespace platform {

namespace {

// Starts plain text at the top left, unselectable and unwrapped; the Multiline, Selectable and
// TextAlignment properties in ApplyProperty change these settings later.
QLabel* NewLabelWidget(Window& owner) {
  auto* label = new QLabel(qt::ContentWidget(owner));
  label->setTextFormat(Qt::PlainText);  // a text is shown as written, never as markup
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setTextInteractionFlags(Qt::NoTextInteraction);
  label->setWordWrap(false);
  return label;
}

// The cast holds because the constructor always builds the widget with NewLabelWidget.
QLabel& LabelWidget(const Label& label) { return static_cast<QLabel&>(label.impl().Widget()); }

// Only 2 and 3 pick another alignment, so any other value, 7 or -1 for example, falls back to
// left.
Qt::Alignment HorizontalAlignment(Integer value) {
  switch (value) {
    case 2:
      return Qt::AlignHCenter;
    case 3:
      return Qt::AlignRight;
    default:
      return Qt::AlignLeft;  // 0 (the default) and 1
  }
}

}  // namespace

Label::Label(Window& owner) : RectControl(owner, MakeControlImpl(owner, NewLabelWidget(owner))) {}

Label::~Label() = default;

// The widget gets the text after qt::LinesToQt turns its CR breaks into lines, while text_ keeps
// it as given, so Text() returns what was set.
void Label::SetText(const String& text) {
  LabelWidget(*this).setText(qt::LinesToQt(text));
  text_ = text;
}

const String& Label::TextFont() const { return impl().font.family; }

void Label::SetTextFont(const String& family) {
  impl().Widget();
  impl().font.family = family;
  impl().ApplyFont();
}

Double Label::TextSize() const { return impl().font.size; }
bool Label::Bold() const { return impl().font.bold; }

// A name not matched here goes to the font properties, and every entry, matched or not, then
// passes on to RectControl::ApplyProperty.
void Label::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "Text") {
    SetText(AsString(entry));
  } else if (name == "Multiline") {
    LabelWidget(*this).setWordWrap(AsBoolean(entry));
  } else if (name == "Selectable") {
    LabelWidget(*this).setTextInteractionFlags(AsBoolean(entry) ? Qt::TextSelectableByMouse
                                                                : Qt::NoTextInteraction);
  } else if (name == "TextAlignment") {
    // Only the horizontal part comes from the value; the text stays at the top.
    LabelWidget(*this).setAlignment(HorizontalAlignment(AsInteger(entry)) | Qt::AlignTop);
  } else if (name == "TextColor") {
    QLabel& label = LabelWidget(*this);
    // The palette is copied and only WindowText is changed, so the label's other colours stay as
    // they were.
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, qt::ToQColor(AsColor(entry)));
    label.setPalette(palette);
  } else {
    impl().ApplyFontProperty(entry);
  }
  RectControl::ApplyProperty(entry);
}

}  // namespace platform
