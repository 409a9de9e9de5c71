// Menus: the item tree, the built-in Quit and editing items, and a window's Qt actions for a bar.
#include "platform/menu.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCursor>
#include <QWidget>

#include <string>

#include "platform/exceptions.h"
#include "platform/qt_impl.h"
#include "platform/runtime.h"

namespace platform {

namespace {

bool Holds(const MenuItem& tree, const MenuItem* item) {
  if (&tree == item) return true;
  for (Integer i = 0; i < tree.Count(); ++i)
    if (Holds(*tree.Item(i), item)) return true;
  return false;
}

enum class Edit { kNone, kUndo, kCut, kCopy, kPaste, kClear };

Edit EditOf(const String& name) {
  if (name == "EditUndo") return Edit::kUndo;
  if (name == "EditCut") return Edit::kCut;
  if (name == "EditCopy") return Edit::kCopy;
  if (name == "EditPaste") return Edit::kPaste;
  if (name == "EditClear") return Edit::kClear;
  return Edit::kNone;
}

// Clear removes only the selection, never the character after the cursor.
void ClearSelection(QLineEdit& edit) {
  if (edit.hasSelectedText()) edit.del();
}

void ClearSelection(QPlainTextEdit& edit) {
  QTextCursor cursor = edit.textCursor();
  cursor.removeSelectedText();
  edit.setTextCursor(cursor);
}

// One editing item on a text control; a read-only text can still be copied from, but nothing else.
template <class TextEdit>
void ApplyEdit(TextEdit& edit, Edit what) {
  if (edit.isReadOnly() && what != Edit::kCopy) return;
  switch (what) {
    case Edit::kUndo:
      return edit.undo();
    case Edit::kCut:
      return edit.cut();
    case Edit::kCopy:
      return edit.copy();
    case Edit::kPaste:
      return edit.paste();
    case Edit::kClear:
      return ClearSelection(edit);
    case Edit::kNone:
      return;
  }
}

bool Shown(const MenuItem& item) { return item.Visible() && !item.Text().empty(); }

QAction* MakeAction(const std::shared_ptr<MenuItem>& item, QWidget* holder, QWidget* top) {
  auto* action = new QAction(qt::ToQString(item->Text()), holder);
  action->setShortcut(qt::ShortcutSequence(item->Shortcut()));
  // Window-wide, so that the shortcuts work with no menu bar drawn.
  action->setShortcutContext(Qt::WindowShortcut);
  const String kind = item->ClassName();
  action->setMenuRole(kind == "QuitMenuItem"    ? QAction::QuitRole
                      : kind == "AppleMenuItem" ? QAction::ApplicationSpecificRole
                                                : QAction::NoRole);
  QObject::connect(action, &QAction::triggered, action, [item] {
    qt::DispatchScope scope;
    RunHandler([&item] { item->Choose(); });
  });
  top->addAction(action);
  return action;
}

// The menu of `item` with its items' actions. Without a drawn bar no menu is made, only the
// actions, whose shortcuts are all that is needed then.
QMenu* MakeMenu(const std::shared_ptr<MenuItem>& item, QWidget* holder, QWidget* top, bool drawn) {
  auto* menu = drawn ? new QMenu(qt::ToQString(item->Text()), holder) : nullptr;
  for (Integer i = 0; i < item->Count(); ++i) {
    const auto child = item->Item(i);
    if (!Shown(*child)) continue;
    if (child->IsSeparator()) {
      if (menu) menu->addSeparator();
    } else if (child->Count() > 0) {
      QMenu* sub = MakeMenu(child, holder, top, drawn);
      if (menu) menu->addMenu(sub);
    } else {
      QAction* action = MakeAction(child, holder, top);
      if (menu) menu->addAction(action);
    }
  }
  return menu;
}

}  // namespace

void MenuItem::AddMenu(std::shared_ptr<MenuItem> item) {
  if (!item) throw NilObjectException("AddMenu needs an item");
  if (Holds(*item, this)) throw RuntimeException("a menu item cannot hold itself");
  children_.push_back(std::move(item));
}

std::shared_ptr<MenuItem> MenuItem::Item(Integer i) const {
  if (i < 0 || i >= Count())
    throw OutOfBoundsException("menu item " + std::to_string(i) + " outside 0.." +
                               std::to_string(Count() - 1));
  return children_[static_cast<std::size_t>(i)];
}

std::shared_ptr<MenuItem> MenuItem::Child(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->Name() == name) return child;
    if (auto found = child->Child(name)) return found;
  }
  return nullptr;
}

void MenuItem::Choose() {
  const Edit what = EditOf(Name());
  if (what == Edit::kNone || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  QWidget* focus = QApplication::focusWidget();
  if (auto* line = qobject_cast<QLineEdit*>(focus))
    ApplyEdit(*line, what);
  else if (auto* area = qobject_cast<QPlainTextEdit*>(focus))
    ApplyEdit(*area, what);
}

void QuitMenuItem::Choose() { Quit(); }

namespace qt {

QKeySequence ShortcutSequence(const String& shortcut) {
  if (shortcut.empty()) return QKeySequence();
  // Each "Cmd" or "Command" (any case) that starts the text or follows a "+", and is followed by
  // one, becomes "Ctrl"; a "+" that ended such a word does not start the next one. Split by hand:
  // a regular expression would cost its compilation at start-up.
  QStringList parts = ToQString(shortcut).split(QLatin1Char('+'));
  bool previous_replaced = false;
  for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
    const bool command = !previous_replaced &&
                         (parts[i].compare(QLatin1String("Cmd"), Qt::CaseInsensitive) == 0 ||
                          parts[i].compare(QLatin1String("Command"), Qt::CaseInsensitive) == 0);
    if (command) parts[i] = QStringLiteral("Ctrl");
    previous_replaced = command;
  }
  return QKeySequence(parts.join(QLatin1Char('+')), QKeySequence::PortableText);
}

RealisedMenu RealiseMenuBar(const std::shared_ptr<MenuBar>& menu, QWidget* top, bool draw_bar) {
  RealisedMenu result;
  if (!menu || !top) return result;
  // A hidden widget owns every menu and action, so that one deletion removes them all.
  auto* holder = new QWidget(top);
  holder->hide();
  result.holder = holder;
  if (draw_bar) result.bar = new QMenuBar(top);
  for (Integer i = 0; i < menu->Count(); ++i) {
    const auto item = menu->Item(i);
    if (!Shown(*item) || item->IsSeparator()) continue;
    if (item->Count() > 0) {
      QMenu* sub = MakeMenu(item, holder, top, result.bar != nullptr);
      if (result.bar) result.bar->addMenu(sub);
    } else {
      QAction* action = MakeAction(item, holder, top);
      if (result.bar) result.bar->addAction(action);
    }
  }
  return result;
}

}  // namespace qt

}  // namespace platform
