// For tests only: the Qt widgets and objects behind platform windows, controls and timers.
#pragma once

#include <QAction>
#include <QList>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>

#include <memory>

#include "platform/control.h"
#include "platform/qt_impl.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace platform::qt {

// The control's widget; nullptr once it has gone with its window.
inline QWidget* WidgetOf(const RectControl& control) { return control.impl().widget.data(); }

// The window's top-level widget (title, flags, the whole window as shown).
inline QWidget* WindowWidgetOf(const Window& window) { return window.impl().top.data(); }

// The widget that holds the controls: Width by Height points, with the background colour.
inline QWidget* ContentWidgetOf(const Window& window) { return window.impl().content.data(); }

// The menu bar drawn in the window; nullptr when none is drawn.
inline QMenuBar* MenuBarWidgetOf(const Window& window) { return window.impl().menu.bar.data(); }

// The actions made for the window's menu items (window-wide shortcuts), in menu order.
inline QList<QAction*> MenuActionsOf(const Window& window) {
  return window.impl().top ? window.impl().top->actions() : QList<QAction*>();
}

// The QTimer behind a platform timer; nullptr once it has gone with its window.
inline QTimer* TimerOf(const Timer& timer) {
  const auto owner = timer.OwnerWindow();
  if (!owner || !owner->impl().top) return nullptr;
  for (QTimer* t : owner->impl().top->findChildren<QTimer*>())
    if (t->property("platform.timer").value<quintptr>() == reinterpret_cast<quintptr>(&timer))
      return t;
  return nullptr;
}

// The window whose closing ends the run (the first window constructed, unless set here).
std::shared_ptr<Window> DefaultWindow();
void SetDefaultWindow(const std::shared_ptr<Window>& window);

}  // namespace platform::qt
