// Separator on Qt: a sunken horizontal QFrame line.
#include "platform/separator.h"

#include <QFrame>

#include "platform/qt_impl.h"

namespace platform {

namespace {

QFrame* NewLineWidget(Window& owner) {
  auto* line = new QFrame(qt::ContentWidget(owner));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  return line;
}

}  // namespace

Separator::Separator(Window& owner)
    : RectControl(owner, MakeControlImpl(owner, NewLineWidget(owner))) {}

Separator::~Separator() = default;

}  // namespace platform
