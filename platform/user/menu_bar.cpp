// Menus on the screen: a window's menu bar is a child window over a
// QMenuBar; popups are QMenus built from the menu's items each time they are
// about to open.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <unordered_map>

#include "platform/host/codepage_1252.h"
#include "platform/user/menu.h"
#include "platform/user/menu_qt.h"
#include "platform/user/menu_record.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

// Property names on QMenus and QActions that carry the owning window, the position in the parent
// menu and the command id.
constexpr const char* kBarClass = "MvnMenuBar";
constexpr const char* kOwnerProperty = "mvnOwner";
constexpr const char* kPositionProperty = "mvnPosition";
constexpr const char* kIdProperty = "mvnId";

struct BarInfo {
  HMENU menu = 0;
  HWND bar = 0;  // the child window that shows it
};

// The system box of a maximized MDI child, shown on the menu bar.
class ChildSystemBox : public QToolButton {
 public:
  // Shows a minus sign as text and draws flat until hovered.
  explicit ChildSystemBox(QWidget* parent) : QToolButton(parent) {
    setText(QStringLiteral("\u2212"));
    setAutoRaise(true);
  }
  HWND child = 0;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    event->accept();
    // The child may be gone while the box still shows it. Closing goes through WM_SYSCOMMAND, so
    // the child's procedure handles it as any system close.
    if (IsWindow(child)) SendMessage(child, WM_SYSCOMMAND, SC_CLOSE, 0);
  }
};

// Keyed by the owning window, not by the bar's child window.
std::unordered_map<HWND, BarInfo>& Bars() {
  static std::unordered_map<HWND, BarInfo> bars;
  return bars;
}

// QPointer entries read null once their QMenu is deleted, and PopupFor then builds a new one.
std::unordered_map<HMENU, QPointer<QMenu>>& Popups() {
  static std::unordered_map<HMENU, QPointer<QMenu>> popups;
  return popups;
}

// Entries of windows that no longer exist are dropped here, when they are next looked up.
BarInfo* BarOf(HWND hwnd) {
  auto it = Bars().find(hwnd);
  if (it == Bars().end()) return nullptr;
  if (!IsWindow(hwnd)) {
    Bars().erase(it);
    return nullptr;
  }
  return &it->second;
}

QString QtText(const std::string& text) { return QString::fromStdU16String(Utf16From1252(text)); }

bool Enabled(const MenuItemRecord& item) { return !(item.flags & (MF_GRAYED | MF_DISABLED)); }

void PostCommand(HWND owner, UINT id) { PostMessage(owner, WM_COMMAND, id, 0); }

// F1 on the highlighted item of an open popup: the menu closes and the item
// is chosen as a help request.
class HelpKeyFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  // Acts only on F1 over an enabled command action. Popups and separators carry no id property, so
  // F1 over them is passed on.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_F1)
      return false;
    auto* qmenu = qobject_cast<QMenu*>(watched);
    QAction* action = qmenu ? qmenu->activeAction() : nullptr;
    if (!action || !action->isEnabled() || !action->property(kIdProperty).isValid()) return false;
    const auto owner = static_cast<HWND>(qmenu->property(kOwnerProperty).toUInt());
    const auto id = static_cast<UINT>(action->property(kIdProperty).toUInt());
    // The whole chain of open popups closes, as when an item is chosen.
    for (QWidget* open = QApplication::activePopupWidget(); open;) {
      open->close();
      QWidget* next = QApplication::activePopupWidget();
      // The loop stops when closing did not change the active popup, so a popup that stays open
      // cannot keep it spinning.
      open = next != open ? next : nullptr;
    }
    qmenu->close();
    // Posted rather than sent, so the owner handles it after the menus have closed.
    PostMessage(owner, WM_COMMAND, id, MENU_HELP_REQUEST);
    return true;
  }
};

// Declared ahead because Fill and PopupFor call each other for nested popups.
QMenu* PopupFor(HMENU menu, HWND owner, int position);

// Builds a popup's actions from its items.
void Fill(QMenu* qmenu, HMENU menu, HWND owner) {
  qmenu->clear();
  const MenuRecord* m = FindMenuRecord(menu);
  if (!m) return;
  // Works on a copy of the items, so the loop does not depend on the record staying the same while
  // nested popups are built.
  const std::vector<MenuItemRecord> items = m->items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItemRecord& item = items[i];
    if (item.flags & MF_SEPARATOR) {
      qmenu->addSeparator();
    } else if (item.flags & MF_POPUP) {
      // The nested popup is told its index in this menu, which it later reports as LOWORD(lParam)
      // of WM_INITMENUPOPUP.
      QMenu* sub = PopupFor(item.popup, owner, static_cast<int>(i));
      sub->setTitle(QtText(item.text));
      qmenu->addMenu(sub)->setEnabled(Enabled(item));
    } else {
      QAction* action = qmenu->addAction(QtText(item.text));
      action->setEnabled(Enabled(item));
      action->setCheckable((item.flags & MF_CHECKED) != 0);
      action->setChecked((item.flags & MF_CHECKED) != 0);
      const UINT id = item.id;
      action->setProperty(kIdProperty, static_cast<uint>(id));
      // The action is the connection's context, so clear() on the next rebuild also removes the
      // connection.
      QObject::connect(action, &QAction::triggered, action, [owner, id] { PostCommand(owner, id); });
    }
  }
}

// The popup of a menu, told which window owns it and where it sits in its
// parent menu. Before it opens, the owner hears WM_INITMENUPOPUP and the
// popup is built afresh.
QMenu* PopupFor(HMENU menu, HWND owner, int position) {
  // There is one QMenu per menu handle, shared by all callers; each call stamps its owner and
  // position. A popup shown on the bar at position 2 and then through TrackPopupMenu reports
  // position 0 afterwards.
  QPointer<QMenu>& slot = Popups()[menu];
  if (!slot) {
    slot = new QMenu();
    QMenu* qmenu = slot.data();
    // The filter is parented to the menu and is deleted with it.
    qmenu->installEventFilter(new HelpKeyFilter(qmenu));
    QObject::connect(qmenu, &QMenu::aboutToShow, qmenu, [menu, qmenu] {
      // The owner is read from the property at opening time, so the most recently stamped owner
      // hears WM_INITMENUPOPUP and its changes appear in the rebuild.
      const auto owner = static_cast<HWND>(qmenu->property(kOwnerProperty).toUInt());
      const int at = qmenu->property(kPositionProperty).toInt();
      if (IsWindow(owner))
        SendMessage(owner, WM_INITMENUPOPUP, menu, MAKELPARAM(static_cast<WORD>(at), 0));
      Fill(qmenu, menu, owner);
    });
  }
  slot->setProperty(kOwnerProperty, static_cast<uint>(owner));
  slot->setProperty(kPositionProperty, position);
  // Built at once too, so the popup has its actions and submenus before its first opening.
  Fill(slot.data(), menu, owner);
  return slot.data();
}

// Separators are skipped on the bar, and command items placed directly on the bar get no check
// mark.
void BuildBar(HWND owner, const BarInfo& info) {
  auto* bar = dynamic_cast<QMenuBar*>(WidgetOfWindow(info.bar));
  const MenuRecord* m = FindMenuRecord(info.menu);
  if (!bar) return;
  bar->clear();
  if (!m) return;
  const std::vector<MenuItemRecord> items = m->items;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItemRecord& item = items[i];
    if (item.flags & MF_SEPARATOR) continue;
    if (item.flags & MF_POPUP) {
      QMenu* popup = PopupFor(item.popup, owner, static_cast<int>(i));
      popup->setTitle(QtText(item.text));
      bar->addMenu(popup)->setEnabled(Enabled(item));
    } else {
      QAction* action = bar->addAction(QtText(item.text));
      action->setEnabled(Enabled(item));
      const UINT id = item.id;
      QObject::connect(action, &QAction::triggered, action, [owner, id] { PostCommand(owner, id); });
    }
  }
}

// Pressing the bar lets the owner prepare the whole menu first.
LRESULT MenuBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Only left presses send WM_INITMENU, and it is sent before the default handling.
  if (msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN) {
    const HWND owner = GetParent(hwnd);
    if (const BarInfo* info = BarOf(owner)) SendMessage(owner, WM_INITMENU, info->menu, 0);
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

QWidget* MakeBarWidget(HWND, QWidget* parent) {
  auto* bar = new QMenuBar(parent);
  // Qt's native menu bar is turned off, so the bar stays inside the window.
  bar->setNativeMenuBar(false);
  return bar;
}

// Registration is tried once per process. If RegisterClass fails, no widget factory is set and it
// is not tried again.
void RegisterBarClass() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASS wc;
  wc.lpfnWndProc = &MenuBarProc;
  wc.lpszClassName = kBarClass;
  if (RegisterClass(&wc)) SetClassWidgetFactory(kBarClass, &MakeBarWidget);
}

void SendClientSize(HWND hwnd) {
  RECT client;
  GetClientRect(hwnd, &client);
  // Sends the window a WM_SIZE for its current client area, so it lays out its children below the
  // bar again; DefFrameProc, for example, moves the MDI client. Width and height are cut to 16
  // bits.
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right),
                                                       static_cast<WORD>(client.bottom)));
}

}  // namespace

void ForgetQtMenu(HMENU menu) {
  auto it = Popups().find(menu);
  if (it == Popups().end()) return;
  // deleteLater, because the QMenu may be in the middle of handling an event.
  if (it->second) it->second->deleteLater();
  Popups().erase(it);
}

QMenu* QtMenuOf(HMENU menu) {
  // A menu that no longer exists gives nullptr even if its QMenu is still kept.
  if (!FindMenuRecord(menu)) return nullptr;
  auto it = Popups().find(menu);
  return it == Popups().end() ? nullptr : it->second.data();
}

QMenuBar* QtMenuBarOf(HWND hwnd) {
  const BarInfo* info = BarOf(hwnd);
  return info ? dynamic_cast<QMenuBar*>(WidgetOfWindow(info->bar)) : nullptr;
}

HMENU GetMenu(HWND hwnd) {
  const BarInfo* info = BarOf(hwnd);
  return info ? info->menu : 0;
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  if (!IsWindow(hwnd) || (menu && !IsMenu(menu))) return FALSE;
  BarInfo* info = BarOf(hwnd);
  // Menu 0 destroys the bar window and lets the window lay out without it.
  if (!menu) {
    if (info) {
      DestroyWindow(info->bar);
      Bars().erase(hwnd);
      SendClientSize(hwnd);
    }
    return TRUE;
  }
  if (!info) {
    RegisterBarClass();
    // The bar starts at zero size; LayoutMenuBar gives it its size. Later calls reuse this bar for
    // a new menu.
    const HWND bar = CreateWindow(kBarClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, hwnd, 0, 0, nullptr);
    if (!bar) return FALSE;
    info = &Bars()[hwnd];
    info->bar = bar;
  }
  info->menu = menu;
  BuildBar(hwnd, *info);
  LayoutMenuBar(hwnd);
  SendClientSize(hwnd);
  return TRUE;
}

BOOL DrawMenuBar(HWND hwnd) {
  const BarInfo* info = BarOf(hwnd);
  if (!info) return FALSE;
  BuildBar(hwnd, *info);
  return TRUE;
}

int LayoutMenuBar(HWND hwnd) {
  const BarInfo* info = BarOf(hwnd);
  QWidget* bar = info ? WidgetOfWindow(info->bar) : nullptr;
  if (!bar) return 0;
  RECT client;
  GetClientRect(hwnd, &client);
  const int height = bar->sizeHint().height();
  // The bar takes the full client width and the height its contents want, and is raised above its
  // siblings.
  SetWindowPos(info->bar, HWND_TOP, 0, 0, client.right, height, SWP_NOACTIVATE);
  return height;
}

// The box is created once and reused; a child of 0 hides it rather than deleting it.
void ShowChildSystemBox(HWND hwnd, HWND child) {
  QMenuBar* bar = QtMenuBarOf(hwnd);
  if (!bar) return;
  const int height = bar->sizeHint().height();
  auto* box = dynamic_cast<ChildSystemBox*>(bar->cornerWidget(Qt::TopLeftCorner));
  if (!child) {
    if (box) box->hide();
  } else {
    if (!box) {
      box = new ChildSystemBox(bar);
      bar->setCornerWidget(box, Qt::TopLeftCorner);
    }
    box->child = child;
    box->show();
  }
  // The box may change the bar's height, and so the window's layout.
  if (bar->sizeHint().height() != height) SendClientSize(hwnd);
}

// The flags, the reserved value and the rectangle are ignored, and the popup reports position 0.
// The call returns while the popup is still open.
BOOL TrackPopupMenu(HMENU menu, UINT, int x, int y, int, HWND owner, const RECT*) {
  if (!FindMenuRecord(menu) || !IsWindow(owner)) return FALSE;
  PopupFor(menu, owner, 0)->popup(QPoint(x, y));
  return TRUE;
}
