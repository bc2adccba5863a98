// Scripted input as native events: the application's input filter takes
// them as it takes the user's.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/user/scripted_input.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

struct NamedKey {
  const char* name;
  int key;
};

// Names are compared after ParseKey lowercases its input, so "Enter" and "ENTER" match too.
constexpr NamedKey kNamedKeys[] = {
    {"enter", Qt::Key_Return},   {"esc", Qt::Key_Escape},       {"tab", Qt::Key_Tab},
    {"space", Qt::Key_Space},    {"backspace", Qt::Key_Backspace}, {"delete", Qt::Key_Delete},
    {"home", Qt::Key_Home},      {"end", Qt::Key_End},          {"pageup", Qt::Key_PageUp},
    {"pagedown", Qt::Key_PageDown}, {"up", Qt::Key_Up},         {"down", Qt::Key_Down},
    {"left", Qt::Key_Left},      {"right", Qt::Key_Right},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

struct KeyStroke {
  int key = 0;
  Qt::KeyboardModifiers modifiers;
  QString text;
};

std::optional<KeyStroke> ParseKey(std::string_view name) {
  std::string rest = Lower(name);
  KeyStroke stroke;
  // Modifier prefixes may repeat and come in any order; the loop runs until neither prefix is
  // found. For example, "ctrl+shift+a" leaves "a".
  for (bool prefix = true; prefix;) {
    prefix = false;
    if (rest.starts_with("shift+")) {
      stroke.modifiers |= Qt::ShiftModifier;
      rest.erase(0, 6);
      prefix = true;
    } else if (rest.starts_with("ctrl+")) {
      stroke.modifiers |= Qt::ControlModifier;
      rest.erase(0, 5);
      prefix = true;
    }
  }
  for (const NamedKey& named : kNamedKeys) {
    if (rest == named.name) stroke.key = named.key;
  }
  // "f5" gives Qt::Key_F1 + 4. Numbers outside 1..12 leave the key unset, so the name is rejected.
  if (rest.size() >= 2 && rest[0] == 'f' && std::all_of(rest.begin() + 1, rest.end(), ::isdigit)) {
    const int n = std::stoi(rest.substr(1));
    if (n >= 1 && n <= 12) stroke.key = Qt::Key_F1 + n - 1;
  }
  if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0]))) {
    const char c = rest[0];
    // Qt's letter and digit codes are consecutive, so 'c' gives Qt::Key_A + 2.
    stroke.key = std::isdigit(static_cast<unsigned char>(c)) ? Qt::Key_0 + (c - '0') : Qt::Key_A + (c - 'a');
    // A Ctrl chord types no text, so no character reaches the target.
    if (!(stroke.modifiers & Qt::ControlModifier)) {
      stroke.text = QString(QChar((stroke.modifiers & Qt::ShiftModifier) ? std::toupper(c) : c));
    }
  }
  // Shift+Tab is sent as Qt::Key_Backtab.
  if (stroke.key == Qt::Key_Tab && (stroke.modifiers & Qt::ShiftModifier)) stroke.key = Qt::Key_Backtab;
  if (stroke.key == Qt::Key_Space) stroke.text = QStringLiteral(" ");
  if (stroke.key == Qt::Key_Return) stroke.text = QStringLiteral("\r");
  // A keyboard's Backspace types the character 8 as well.
  if (stroke.key == Qt::Key_Backspace) stroke.text = QStringLiteral("\b");
  // A name that matched nothing, including one with only modifiers, is rejected.
  if (stroke.key == 0) return std::nullopt;
  return stroke;
}

// The widget that takes keys: the focus window's, else the active window's.
QWidget* KeyTarget() {
  // The first candidate that is a live window with a widget wins, even when that widget is not the
  // one with Qt's focus.
  for (HWND hwnd : {GetFocus(), GetActiveWindow()}) {
    if (QWidget* widget = IsWindow(hwnd) ? WidgetOfWindow(hwnd) : nullptr) {
      // A native control's inner widget that has Qt's focus.
      if (QWidget* inner = widget->focusWidget(); inner && widget->isAncestorOf(inner)) return inner;
      return widget;
    }
  }
  return nullptr;
}

void SendKey(QWidget* target, const KeyStroke& stroke) {
  // Both events are delivered synchronously and pass through the application's event filter like
  // real input.
  QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
  QCoreApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
  QCoreApplication::sendEvent(target, &release);
}

void SettleLayout(QWidget* widget) {
  // A widget that was never shown still has its resize pending. Sending it now makes layouts place
  // the children before childAt is asked.
  if (!widget->testAttribute(Qt::WA_PendingResizeEvent)) return;
  widget->setAttribute(Qt::WA_PendingResizeEvent, false);
  QResizeEvent resized(widget->size(), QSize());
  QCoreApplication::sendEvent(widget, &resized);
}

void SendMouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  // The button that changes is the left one for presses and releases, and none for moves;
  // `buttons` is the state after the event.
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), QPointF(target->mapToGlobal(at)), button, buttons, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &event);
}

// The point of a window's client area in its host widget's coordinates
// (the host widget covers the window rectangle).
QPoint InHost(HWND hwnd, POINT client) {
  // For example, with the window at (100,50) and its client origin at screen (104,72), client
  // point (10,10) is screen (114,82) and host point (14,32).
  RECT window{};
  GetWindowRect(hwnd, &window);
  POINT screen = client;
  ClientToScreen(hwnd, &screen);
  return {screen.x - window.left, screen.y - window.top};
}

// The widget a press at the point reaches, and the point in its
// coordinates.
QWidget* PressTarget(HWND hwnd, POINT client, QPoint* at) {
  QWidget* host = IsWindowVisible(hwnd) ? WidgetOfWindow(hwnd) : nullptr;
  if (!host) return nullptr;
  // Widgets that were never shown on the screen (a headless run) have not
  // laid out their parts yet: what a user would see is laid out first.
  for (QWidget* part : host->findChildren<QWidget*>()) SettleLayout(part);
  SettleLayout(host);
  const QPoint in_host = InHost(hwnd, client);
  // childAt returns the deepest visible child at the point, and the host itself is used where no
  // child is.
  QWidget* target = host->childAt(in_host);
  if (!target) target = host;
  *at = target->mapFrom(host, in_host);
  return target;
}

// The widget the last scripted drag pressed.
QPointer<QWidget> g_pressed;

}  // namespace

bool ScriptPress(HWND hwnd, POINT client) {
  QPoint at;
  QWidget* target = PressTarget(hwnd, client, &at);
  if (!target) return false;
  g_pressed = target;
  SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
  return true;
}

bool ScriptMoveAndRelease(HWND hwnd, POINT client) {
  QWidget* host = IsWindow(hwnd) ? WidgetOfWindow(hwnd) : nullptr;
  QWidget* target = g_pressed;
  // It is cleared before the checks, so each press gets at most one release even if this call
  // fails.
  g_pressed = nullptr;
  if (!host || !target) return false;
  const QPoint at = target->mapFrom(host, InHost(hwnd, client));
  // The move and the release both go to the pressed widget, wherever the point lies, as a grabbed
  // mouse would.
  SendMouse(target, QEvent::MouseMove, at, Qt::LeftButton);
  SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
  return true;
}

bool ScriptClick(HWND hwnd, POINT client, bool double_click) {
  QPoint at;
  QWidget* target = PressTarget(hwnd, client, &at);
  if (!target) return false;
  SendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
  if (double_click) {
    // A double click is press, release, double-click, release, the order in which Qt delivers a
    // real one.
    SendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton);
    SendMouse(target, QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
  return true;
}

bool KnownKeyName(std::string_view name) { return ParseKey(name).has_value(); }

bool ScriptKey(std::string_view name) {
  const auto stroke = ParseKey(name);
  QWidget* target = KeyTarget();
  if (!stroke || !target) return false;
  SendKey(target, *stroke);
  return true;
}

bool ScriptType(std::string_view text) {
  QWidget* target = KeyTarget();
  if (!target) return false;
  // Each UTF-16 unit becomes one stroke, so a character outside the Basic Multilingual Plane gives
  // two strokes with Qt::Key_unknown.
  const QString typed = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  for (const QChar ch : typed) {
    KeyStroke stroke;
    const char16_t code = ch.unicode();
    // Only ASCII letters get a letter key, with Shift for capitals. Other letters take the Latin-1
    // branch below.
    if (ch.isLetter() && code < 0x80) {
      stroke.key = Qt::Key_A + (ch.toLower().unicode() - u'a');
      if (ch.isUpper()) stroke.modifiers = Qt::ShiftModifier;
    } else {
      // Qt's key codes of the other printable Latin-1 characters are
      // their code points.
      stroke.key = code < 0x100 ? static_cast<int>(ch.toUpper().unicode()) : static_cast<int>(Qt::Key_unknown);
    }
    stroke.text = QString(ch);
    SendKey(target, stroke);
  }
  return true;
}

bool SaveWindowPicture(HWND hwnd, const std::string& path) {
  QWidget* widget = IsWindow(hwnd) ? WidgetOfWindow(hwnd) : nullptr;
  if (!widget) return false;
  const QPixmap picture = widget->grab();
  // Returns false when the grab is empty or the PNG file cannot be written.
  return !picture.isNull() && picture.save(QString::fromStdString(path), "PNG");
}
