// PushButton on Qt: a QPushButton whose click raises Action; the default one answers Return.
#include "platform/push_button.h"

#include <QPushButton>

#include <utility>

#include "platform/qt_impl.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// The static_cast holds because the constructor always makes the widget with NewButtonWidget.
QPushButton& Button(const PushButton& button) {
  return static_cast<QPushButton&>(button.impl().Widget());
}

// Parented to the owner's content widget, so Qt deletes it together with that parent.
QPushButton* NewButtonWidget(Window& owner) { return new QPushButton(qt::ContentWidget(owner)); }

}  // namespace

PushButton::PushButton(Window& owner)
    : RectControl(owner, MakeControlImpl(owner, NewButtonWidget(owner))) {
  QPushButton* widget = &Button(*this);
  // Return is the default button's key only: no button presses itself on Return by having focus.
  widget->setAutoDefault(false);
  // The widget is the connection's context, so Qt drops the connection when the widget is
  // destroyed. The lock keeps the button alive through Press if the handler releases the last
  // owner.
  QObject::connect(widget, &QPushButton::clicked, widget, [this] {
    qt::DispatchScope scope;
    const auto keep = weak_from_this().lock();
    Press();
  });
}

PushButton::~PushButton() {
  // Cuts every connection, so a clicked signal arriving after destruction cannot reach a lambda
  // that holds a dangling this.
  if (QWidget* widget = impl().widget.data())
    QObject::disconnect(widget, nullptr, nullptr, nullptr);
}

const String& PushButton::Caption() const { return impl().text; }

void PushButton::SetCaption(const String& caption) {
  Button(*this).setText(qt::ToQString(caption));
  // Caption returns this stored copy, not the text read back from the widget.
  impl().text = caption;
}

bool PushButton::Default() const { return Button(*this).isDefault(); }

// Cancel lives only as a dynamic Qt property on the widget, set from the design list.
bool PushButton::Cancel() const { return Button(*this).property("platform.cancel").toBool(); }

const String& PushButton::TextFont() const { return impl().font.family; }

void PushButton::SetTextFont(const String& family) {
  impl().Widget();
  impl().font.family = family;
  impl().ApplyFont();
}

Double PushButton::TextSize() const { return impl().font.size; }

void PushButton::ConnectAction(ActionHandler handler, String parameters) {
  action_ = std::move(handler);
  RecordConnection(events::kPushButtonAction, std::move(parameters));
}

// With no handler connected, a press runs an empty handler.
void PushButton::Press() {
  RunHandler([this] {
    if (action_) action_(*this);
  });
}

// Every entry, whether handled here or not, is also passed on to RectControl::ApplyProperty.
void PushButton::ApplyProperty(const PropertyEntry& entry) {
  const String& name = entry.name;
  if (name == "Caption") {
    SetCaption(AsString(entry));
  } else if (name == "Default") {
    const bool on = AsBoolean(entry);
    Button(*this).setDefault(on);
    // Sets autoDefault along with default, undoing the constructor's false for the button marked
    // Default.
    Button(*this).setAutoDefault(on);
  } else if (name == "Cancel") {
    Button(*this).setProperty("platform.cancel", AsBoolean(entry));
  } else {
    impl().ApplyFontProperty(entry);
  }
  RectControl::ApplyProperty(entry);
}

}  // namespace platform
