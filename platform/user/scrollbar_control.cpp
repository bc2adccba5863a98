// The "SCROLLBAR" window class over a QScrollBar that leaves its position
// to its parent.
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/user/controls.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

class ScrollWidget : public QScrollBar {
 public:
  // The orientation is fixed from SBS_VERT when the widget is made. A later style change does not
  // turn the bar.
  ScrollWidget(HWND hwnd, QWidget* parent)
      : QScrollBar((GetWindowLong(hwnd, GWL_STYLE) & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent),
        hwnd_(hwnd) {
    // The bar never takes keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    setTracking(true);
    connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) { Triggered(action); });
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override {
    // Read before the base handler, which releases the slider.
    const bool dragging = isSliderDown();
    QScrollBar::mouseReleaseEvent(event);
    // After a drag, the release reports the final thumb position, and every release ends with
    // SB_ENDSCROLL.
    if (dragging) Report(SB_THUMBPOSITION, sliderPosition());
    Report(SB_ENDSCROLL, 0);
  }

 private:
  void Triggered(int action) {
    WORD code = 0;
    switch (action) {
      case SliderSingleStepSub: code = SB_LINEUP; break;
      case SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case SliderPageStepSub: code = SB_PAGEUP; break;
      case SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case SliderToMinimum: code = SB_TOP; break;
      case SliderToMaximum: code = SB_BOTTOM; break;
      case SliderMove:
        // The thumb follows the mouse while it is dragged.
        Report(SB_THUMBTRACK, sliderPosition());
        return;
      default: return;
    }
    // Only the parent moves the bar: Qt's own step is undone first.
    setSliderPosition(value());
    Report(code, 0);
  }

  void Report(WORD code, int position) {
    const UINT message = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // The low word carries the low 16 bits of the position, and the high word the bar's own
    // handle.
    SendMessage(GetParent(hwnd_), message, code, MAKELPARAM(static_cast<WORD>(position), hwnd_));
  }

  HWND hwnd_;
};

}  // namespace

QWidget* MakeScrollBarWidget(HWND hwnd, QWidget* parent) { return new ScrollWidget(hwnd, parent); }

LRESULT ScrollBarWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* bar = dynamic_cast<ScrollWidget*>(WidgetOfWindow(hwnd));
  // A window whose widget is not a scroll bar gets only default handling.
  if (!bar) return DefWindowProc(hwnd, msg, wParam, lParam);
  switch (msg) {
    case SBM_SETPOS: {
      const int old = bar->value();
      // Signals are blocked so the parent's own repositioning does not come back to it as a scroll
      // action.
      bar->blockSignals(true);
      // Converted through intptr_t so that a negative position keeps its sign.
      bar->setValue(static_cast<int>(static_cast<std::intptr_t>(wParam)));
      bar->blockSignals(false);
      return old;
    }
    case SBM_GETPOS: return bar->value();
    case SBM_SETRANGE:
      bar->blockSignals(true);
      // The minimum comes from wParam and the maximum from lParam.
      bar->setRange(static_cast<int>(static_cast<std::intptr_t>(wParam)), static_cast<int>(lParam));
      bar->blockSignals(false);
      return TRUE;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
