// Host widgets: the Qt side of windows, kept in step with the records.
#include <QGuiApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <unordered_map>

#include "platform/gdi/dc_qt.h"
#include "platform/host/application.h"
#include "platform/host/codepage_1252.h"
#include "platform/host/window_host_qt.h"
#include "platform/user/controls_qt.h"
#include "platform/user/cursor_qt.h"
#include "platform/user/message.h"
#include "platform/user/scripted_input.h"
#include "platform/user/sys_color.h"
#include "platform/user/window.h"
#include "platform/user/window_paint.h"
#include "platform/user/window_record.h"

namespace {
// Set by KeepPicturesHeadless and never cleared in this file. ShownClientArea reads it, so a
// headless run keeps client images only after a picture has been asked for.
bool g_keep_pictures_headless = false;
}  // namespace

void KeepPicturesHeadless() { g_keep_pictures_headless = true; }

namespace {

// Each widget carries its HWND under this property name. WindowOfWidget reads it back, and
// HostDestroy clears it.
constexpr const char* kHwndProperty = "mvnHwnd";

// Window-to-widget map, built on first use. QPointer becomes null once Qt deletes the widget, so a
// lookup after that yields nullptr instead of a dangling pointer.
std::unordered_map<HWND, QPointer<QWidget>>& Widgets() {
  static std::unordered_map<HWND, QPointer<QWidget>> widgets;
  return widgets;
}

// nullptr both for an unknown window and for a native control, whose widget is not a HostWidget.
HostWidget* HostOf(HWND hwnd) { return dynamic_cast<HostWidget*>(WidgetOfWindow(hwnd)); }

// RECT right and bottom are exclusive, so {10, 20, 110, 70} becomes a 100 x 50 QRect at (10, 20).
QRect QRectFrom(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Where the image's (0, 0) lies in its widget: past the frame, at the
// image's place in the client area.
QPoint ImageInWidget(const WindowRecord& w, const HostWidget& host) {
  const RECT in = NonClientInsets(w);
  return QPoint(in.left, in.top) + host.imageOrigin();
}

// Registered as the window surface provider in HostCreate. It fails when the widget, the record or
// the out pointer is missing. origin is the negated image origin, the same offset HostBeginPaintDC
// gives CreateImageDC. visible covers only the held image.
bool SurfaceOf(HWND hwnd, WindowSurface* surface) {
  HostWidget* host = HostOf(hwnd);
  const WindowRecord* w = FindWindowRecord(hwnd);
  if (!host || !w || !surface) return false;
  surface->image = &host->image();
  surface->origin = -host->imageOrigin();
  surface->visible = QRegion(QRect(QPoint(0, 0), host->heldArea().size()));
  surface->owner = host;
  surface->ownerOffset = ImageInWidget(*w, *host);
  return true;
}

// The widget rectangle of a window: children sit in their parent's client
// area, which starts after the parent's frame.
QRect WidgetRect(const WindowRecord& w) {
  // Example: a child at (5, 5) in a parent whose insets are left 3 and top 22 is placed at (8, 27)
  // in the parent widget. Top-level rectangles are used as they are.
  QRect r = QRectFrom(w.rect);
  if (w.style & WS_CHILD) {
    if (const WindowRecord* p = FindWindowRecord(w.parent)) {
      RECT in = NonClientInsets(*p);
      r.translate(in.left, in.top);
    }
  }
  return r;
}

// The offscreen platform cannot restack windows and says so on each try.
void RaiseWindow(QWidget* widget) {
  if (QGuiApplication::platformName() != QLatin1String("offscreen")) widget->raise();
}

Qt::WindowFlags TopLevelFlags(const WindowRecord& w) {
  // Owned windows and those with WS_EX_DLGMODALFRAME become Qt dialogs. A popup gets no Qt frame
  // unless it has both bits of WS_CAPTION, so a popup with only WS_BORDER is frameless too.
  Qt::WindowFlags flags = (w.owner || (w.exStyle & WS_EX_DLGMODALFRAME)) ? Qt::Dialog : Qt::Window;
  if ((w.style & WS_POPUP) && (w.style & WS_CAPTION) != WS_CAPTION)
    flags |= Qt::FramelessWindowHint;
  return flags;
}

}  // namespace

// Qt does not erase the background before paintEvent. Focus comes only through HostFocus. Mouse
// tracking delivers moves with no button held. FitImage here gives the widget a non-null image
// from the start (1 x 1 while nothing is shown), so SurfaceOf never hands out a null image.
HostWidget::HostWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);
  FitImage();
}

// The part of the client area, in client coordinates, that lies on the virtual desktop. Example:
// an 800 x 600 client whose origin is at screen (-100, 0), on a desktop of (0, 0, 1920 x 1080),
// gives (100, 0, 700 x 600).
QRect HostWidget::ShownClientArea() const {
  const WindowRecord* w = FindWindowRecord(hwnd_);
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!w || !screen) return QRect();
  // Headless nothing is seen, unless pictures are taken: then what would
  // be shown is drawn (the top-level widget itself stays hidden).
  const bool seen = IsHeadless() ? g_keep_pictures_headless && IsWindowVisible(hwnd_) : isVisible();
  if (!seen) return QRect();
  RECT client;
  GetClientRect(hwnd_, &client);
  const RECT in = NonClientInsets(*w);
  const QPoint clientOnScreen = mapToGlobal(QPoint(in.left, in.top));
  // GetClientRect starts at (0, 0), so right and bottom are the client's width and height.
  const QRect shown = QRect(0, 0, client.right, client.bottom)
                          .intersected(screen->virtualGeometry().translated(-clientOnScreen));
  return shown.isEmpty() ? QRect() : shown;
}

void HostWidget::FitImage() {
  const QRect area = ShownClientArea();
  // Returns early when nothing has changed, so the old pixels stay. The null check makes the first
  // call build an image even when both areas are empty.
  if (area == held_ && !image_.isNull()) return;
  QImage next(area.isEmpty() ? QSize(1, 1) : area.size(), QImage::Format_RGB32);
  next.fill(Qt::white);
  // Pixels in both the old and the new area are copied to their new offset. Example: held (0, 0,
  // 100 x 100) and area (50, 0, 100 x 100) keep source (50, 0, 50 x 100), drawn at (0, 0).
  const QRect kept = area.intersected(held_);
  if (!kept.isEmpty()) {
    QPainter p(&next);
    p.drawImage(kept.topLeft() - area.topLeft(), image_, kept.translated(-held_.topLeft()));
  }
  image_ = std::move(next);
  held_ = area;
  // In that example fresh is (100, 0, 50 x 100). A bounding rectangle may also take in kept
  // pixels; those are only repainted. QRect right() is inclusive, hence the + 1 for RECT.
  const QRect fresh = QRegion(area).subtracted(kept).boundingRect();
  if (fresh.isEmpty()) return;
  const RECT r{fresh.left(), fresh.top(), fresh.right() + 1, fresh.bottom() + 1};
  InvalidateRect(hwnd_, &r, TRUE);
}

void HostWidget::PaintFrame(QPainter& painter) {
  const WindowRecord* w = FindWindowRecord(hwnd_);
  if (!w) return;
  const RECT in = NonClientInsets(*w);
  // A window without insets has no frame to paint. Clipping to the band outside the client
  // rectangle keeps the fill off the client part.
  if (in.left == 0 && in.top == 0 && in.right == 0 && in.bottom == 0) return;
  const QRect all = rect();
  const QRect client(in.left, in.top, all.width() - in.left - in.right,
                     all.height() - in.top - in.bottom);
  QRegion frame = QRegion(all).subtracted(client);
  painter.setClipRegion(frame);
  painter.fillRect(all, QColorFromColorRef(GetSysColor(COLOR_BTNFACE)));
  painter.setPen(QColorFromColorRef(GetSysColor(COLOR_WINDOWFRAME)));
  if (w->style & (WS_BORDER | WS_DLGFRAME | WS_THICKFRAME)) painter.drawRect(all.adjusted(0, 0, -1, -1));
  if ((w->style & WS_CAPTION) == WS_CAPTION) {
    // The caption shows as active when the window is active, has the focus, or contains the
    // focused window.
    const bool active = GetActiveWindow() == hwnd_ || GetFocus() == hwnd_ || IsChild(hwnd_, GetFocus());
    const int frameWidth = in.left;
    // The caption band runs from the frame width (the left inset) down to the top inset.
    QRect caption(frameWidth, frameWidth, all.width() - 2 * frameWidth, in.top - frameWidth);
    painter.fillRect(caption, QColorFromColorRef(GetSysColor(active ? COLOR_ACTIVECAPTION
                                                                     : COLOR_INACTIVECAPTION)));
    painter.setPen(QColorFromColorRef(GetSysColor(active ? COLOR_CAPTIONTEXT : COLOR_INACTIVECAPTIONTEXT)));
    painter.drawText(caption, Qt::AlignCenter, QString::fromStdU16String(Utf16From1252(w->text)));
  }
  painter.setClipping(false);
}

void HostWidget::paintEvent(QPaintEvent*) {
  // A parent that moved may have brought more of the window onto the screen.
  FitImage();
  const WindowRecord* w = FindWindowRecord(hwnd_);
  // WM_PAINT first brings the image up to date. The record is looked up again afterwards rather
  // than reusing w, because the handler may have destroyed the window.
  if (w && w->hasUpdate) SendMessage(hwnd_, WM_PAINT, 0, 0);
  if ((w = FindWindowRecord(hwnd_)) == nullptr) return;
  QPainter painter(this);
  PaintFrame(painter);
  // While no part is held, only the 1 x 1 placeholder exists, and it is not drawn.
  if (!held_.isEmpty()) painter.drawImage(ImageInWidget(*w, *this), image_);
}

// Showing or hiding changes what ShownClientArea returns. The image grows (with the new part
// invalidated) or drops to 1 x 1.
void HostWidget::showEvent(QShowEvent*) { FitImage(); }

void HostWidget::hideEvent(QHideEvent*) { FitImage(); }

// Sizes and places that the window manager chose become the window's.
void HostWidget::resizeEvent(QResizeEvent*) {
  const WindowRecord* w = FindWindowRecord(hwnd_);
  if (!w || !isWindow()) return;
  if (width() == w->rect.right - w->rect.left && height() == w->rect.bottom - w->rect.top) return;
  SetWindowPos(hwnd_, 0, 0, 0, width(), height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void HostWidget::moveEvent(QMoveEvent*) {
  const WindowRecord* w = FindWindowRecord(hwnd_);
  if (!w || !isWindow()) return;
  const QPoint at = geometry().topLeft();
  // As with resizes, a position already in the record is not sent back.
  if (at.x() == w->rect.left && at.y() == w->rect.top) return;
  SetWindowPos(hwnd_, 0, at.x(), at.y(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

QWidget* WidgetOfWindow(HWND hwnd) {
  auto it = Widgets().find(hwnd);
  return it == Widgets().end() ? nullptr : it->second.data();
}

// The property alone is not trusted. The HWND is returned only while the map still points it at
// this very widget, so a destroyed or replaced widget gives 0.
HWND WindowOfWidget(const QWidget* widget) {
  if (!widget) return 0;
  bool ok = false;
  const uint value = widget->property(kHwndProperty).toUInt(&ok);
  const HWND hwnd = ok ? static_cast<HWND>(value) : 0;
  return hwnd && WidgetOfWindow(hwnd) == widget ? hwnd : 0;
}

// True for widgets made by a class factory that are not HostWidgets.
bool HostIsNativeControl(HWND hwnd) {
  QWidget* widget = WidgetOfWindow(hwnd);
  return widget && !dynamic_cast<HostWidget*>(widget);
}

void HostCreate(WindowRecord& w) {
  // The static initializer runs once, so SurfaceOf is registered when the first window is created.
  static const bool providerSet = (SetWindowSurfaceProvider(&SurfaceOf), true);
  (void)providerSet;
  // Children go under their parent's widget; top-level windows go under their owner's widget, or
  // under none.
  QWidget* parent = WidgetOfWindow((w.style & WS_CHILD) ? w.parent : w.owner);
  QWidget* widget = w.cls->factory ? w.cls->factory(w.hwnd, parent) : new HostWidget(w.hwnd, parent);
  if (!widget) widget = new HostWidget(w.hwnd, parent);
  ApplyClassCursor(widget, w.cls->cursor);
  if (!(w.style & WS_CHILD)) widget->setWindowFlags(TopLevelFlags(w));
  // The property and the map entry are set before the sync calls, because those find the widget
  // through WidgetOfWindow. The widget starts hidden; HostSyncVisible shows it.
  widget->setProperty(kHwndProperty, static_cast<uint>(w.hwnd));
  widget->setVisible(false);
  Widgets()[w.hwnd] = widget;
  HostSyncGeometry(w);
  HostSyncEnabled(w);
  HostSyncZOrder(w);
}

void HostDestroy(HWND hwnd) {
  auto it = Widgets().find(hwnd);
  if (it == Widgets().end()) return;
  QPointer<QWidget> widget = it->second;
  // The map entry goes first, so lookups made during hide() no longer find the window. Clearing
  // the property makes WindowOfWidget give 0 even before deletion.
  Widgets().erase(it);
  if (!widget) return;
  widget->hide();
  widget->setProperty(kHwndProperty, QVariant());
  // Deleted once Qt is back in control: the widget may be handling an event.
  widget->deleteLater();
}

void HostSyncGeometry(const WindowRecord& w) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (!widget) return;
  const QRect r = WidgetRect(w);
  if (widget->geometry() != r) widget->setGeometry(r);
  if (auto* host = dynamic_cast<HostWidget*>(widget)) {
    // A new geometry can change which part of the client area is on screen, so the image is fitted
    // again before the repaint.
    host->FitImage();
    host->update();
  }
}

void HostSyncVisible(const WindowRecord& w) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (!widget) return;
  // Headless, no top-level widget is shown: the window system would keep a
  // backing store as large as the window for it, and nobody sees it.
  const bool visible = (w.style & WS_VISIBLE) != 0 && !(IsHeadless() && widget->isWindow());
  // A minimized top-level window is shown minimized rather than just made visible.
  if (visible && widget->isWindow() && (w.style & WS_MINIMIZE)) {
    widget->showMinimized();
  } else {
    widget->setVisible(visible);
  }
}

void HostSyncEnabled(const WindowRecord& w) {
  // Only children are disabled on the Qt side (they grey out); a disabled
  // top-level window keeps its widget enabled, and the event filter holds its
  // input back, so that windows it owns stay usable.
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (widget && (w.style & WS_CHILD)) widget->setEnabled(!(w.style & WS_DISABLED));
}

void HostSyncText(const WindowRecord& w) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (!widget) return;
  const QString text = QString::fromStdU16String(Utf16From1252(w.text));
  // For HostWidgets, update() repaints the caption that PaintFrame draws from the record's text.
  if (widget->isWindow()) widget->setWindowTitle(text);
  // Controls show the text as their text, or as their title (group boxes).
  if (!dynamic_cast<HostWidget*>(widget)) {
    if (widget->metaObject()->indexOfProperty("text") >= 0) {
      widget->setProperty("text", text);
    } else if (widget->metaObject()->indexOfProperty("title") >= 0) {
      widget->setProperty("title", text);
    }
  }
  widget->update();
}

void HostSyncZOrder(const WindowRecord& w) {
  const auto& siblings = SiblingList(w);
  if (w.style & WS_CHILD) {
    // Raising from the back of the list to the front leaves the first sibling on top, with each
    // child above the ones after it. Among top-level windows only the first is raised, and only if
    // visible.
    for (auto it = siblings.rbegin(); it != siblings.rend(); ++it)
      if (QWidget* widget = WidgetOfWindow(*it)) widget->raise();
  } else if (!siblings.empty()) {
    if (QWidget* widget = WidgetOfWindow(siblings.front()); widget && widget->isVisible())
      RaiseWindow(widget);
  }
}

void HostSyncParent(const WindowRecord& w) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (!widget) return;
  // Qt hides a widget whose parent changes, so visibility is synced again along with geometry,
  // enabling and stacking.
  widget->setParent(WidgetOfWindow(w.parent));
  HostSyncGeometry(w);
  HostSyncVisible(w);
  HostSyncEnabled(w);
  HostSyncZOrder(w);
}

void HostRequestPaint(const WindowRecord& w, const RECT& client) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (!widget) return;
  // Native controls take their colours from the parent before each repaint.
  if (!dynamic_cast<HostWidget*>(widget)) ApplyParentColors(w.hwnd, widget);
  const RECT in = NonClientInsets(w);
  // Client coordinates become widget coordinates by shifting past the frame insets.
  widget->update(QRectFrom(client).translated(in.left, in.top));
}

HDC HostBeginPaintDC(const WindowRecord& w, const RECT& clip) {
  HostWidget* host = HostOf(w.hwnd);
  if (!host) return 0;
  QRect area = QRectFrom(clip);
  // An empty clip would mean the whole image to the DC; nothing is meant.
  area = area.intersected(host->heldArea()).translated(-host->imageOrigin());
  // An empty area is replaced by a region outside the image, so the DC draws nothing at all.
  QRegion region = area.isEmpty() ? QRegion(-2, -2, 1, 1) : QRegion(area);
  return CreateImageDC(host->image(), -host->imageOrigin(), region, host, ImageInWidget(w, *host));
}

RECT HostScreenWorkArea() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  // Without a screen a fixed 640 x 480 work area is reported. QRect right() and bottom() are
  // inclusive, hence the + 1.
  if (!screen) return RECT{0, 0, 640, 480};
  const QRect r = screen->availableGeometry();
  return RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

void HostActivate(const WindowRecord& w) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  // Hidden widgets are neither raised nor activated.
  if (!widget || !widget->isVisible()) return;
  RaiseWindow(widget);
  widget->activateWindow();
}

void HostFocus(const WindowRecord& w) {
  QWidget* widget = WidgetOfWindow(w.hwnd);
  if (widget && widget->isVisible() && !widget->hasFocus()) widget->setFocus(Qt::OtherFocusReason);
}
