// The "COMBOBOX" window class over a QComboBox.
#include <QComboBox>
#include <QAbstractItemView>
#include <QLineEdit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/codepage_1252.h"
#include "platform/user/controls.h"
#include "platform/user/controls_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

namespace {

// Windows-1252 bytes to a QString, for the rows the widget shows.
QString FromBytes(const std::string& text) { return QString::fromStdU16String(Utf16From1252(text)); }

// The items as bytes beside the widget's rows; programmatic changes are not
// reported to the parent.
class ComboWidget : public QComboBox {
 public:
  // The low two style bits pick the kind; only CBS_DROPDOWNLIST has no edit field. NoInsert keeps
  // Enter in the edit field from adding a row, which would put the widget's rows out of step with
  // `items_`.
  ComboWidget(HWND hwnd, QWidget* parent) : QComboBox(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::ClickFocus);
    const DWORD kind = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)) & 0x03;
    setEditable(kind != CBS_DROPDOWNLIST);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
      if (!quiet_) NotifyParentCommand(hwnd_, CBN_SELCHANGE);
    });
  }

  // At -2 (CB_ADDSTRING) a CBS_SORT box places the item at its sorted position; any other -1 or -2
  // appends. An explicit index is used as given, even in a sorted box. With three items, 5 gives
  // CB_ERR and -1 gives 3; the result is the index used.
  LRESULT Insert(int at, const char* text) {
    const std::string item = text ? text : "";
    if ((GetWindowLong(hwnd_, GWL_STYLE) & CBS_SORT) && at == -2) {
      at = SortedPosition(items_, item);
    } else if (at < 0 || at > static_cast<int>(items_.size())) {
      if (at != -1 && at != -2) return CB_ERR;
      at = static_cast<int>(items_.size());
    }
    // Qt selects the first item of an empty box; a combo box keeps having
    // no selection (and its edit text) until one is made.
    const bool none_selected = currentIndex() < 0;
    const QString edit_text = currentText();
    Quietly([&] {
      insertItem(at, FromBytes(item));
      if (none_selected) {
        setCurrentIndex(-1);
        if (isEditable()) setEditText(edit_text);
      }
    });
    // `items_` is updated at the same index as the widget, keeping item i and row i the same text.
    items_.insert(items_.begin() + at, item);
    return at;
  }

  LRESULT Delete(int at) {
    if (at < 0 || at >= static_cast<int>(items_.size())) return CB_ERR;
    Quietly([&] { removeItem(at); });
    items_.erase(items_.begin() + at);
    // Returns how many items remain.
    return static_cast<LRESULT>(items_.size());
  }

  // clear() also empties the edit field, so its text is saved first and put back.
  void Reset() {
    const QString text = isEditable() ? currentText() : QString();
    Quietly([&] {
      clear();
      if (isEditable()) setEditText(text);
    });
    items_.clear();
  }

  LRESULT Select(int at) {
    const bool valid = at >= 0 && at < static_cast<int>(items_.size());
    Quietly([&] { setCurrentIndex(valid ? at : -1); });
    // Any out-of-range index, -1 included, clears the selection and returns CB_ERR.
    return valid ? at : CB_ERR;
  }

  // The window text: the edit field's, or the selected item's.
  std::string WindowText() const {
    if (isEditable()) return Utf16To1252(currentText().toStdU16String());
    // A list-only box answers with the stored bytes instead of converting the row text back from
    // Unicode.
    return currentIndex() >= 0 ? items_[static_cast<std::size_t>(currentIndex())] : std::string();
  }

  void SetWindowText(const char* text) {
    // A list-only box has no text of its own to set, so the call does nothing.
    if (isEditable()) Quietly([&] { setEditText(FromBytes(text ? text : "")); });
  }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }

  // CB_SHOWDROPDOWN calls this too, so a drop-down the program asks for is notified as well.
  void showPopup() override {
    QComboBox::showPopup();
    NotifyParentCommand(hwnd_, CBN_DROPDOWN);
  }

 private:
  // Runs `change` through ::Quietly with `quiet_`, the flag the selection connection in the
  // constructor checks before notifying.
  template <typename F>
  void Quietly(F&& change) {
    ::Quietly(quiet_, change);
  }

  HWND hwnd_;
  std::vector<std::string> items_;
  bool quiet_ = false;
};

// `size` counts the closing NUL: "abcdef" into 4 bytes gives "abc" and returns 3. A null buffer or
// a size of 0 writes nothing and returns 0.
LRESULT CopyText(const std::string& text, WPARAM size, LPARAM buffer) {
  auto* out = reinterpret_cast<char*>(buffer);
  if (!out || size == 0) return 0;
  const std::size_t n = std::min(text.size(), static_cast<std::size_t>(size) - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
  return static_cast<LRESULT>(n);
}

}  // namespace

QWidget* MakeComboBoxWidget(HWND hwnd, QWidget* parent) { return new ComboWidget(hwnd, parent); }

LRESULT ComboBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* combo = dynamic_cast<ComboWidget*>(WidgetOfWindow(hwnd));
  // Windows of this class without a ComboWidget get only the default handling.
  if (!combo) return DefWindowProc(hwnd, msg, wParam, lParam);
  // Going through intptr_t keeps a wParam of -1 as index -1, which Insert treats as the end.
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (msg) {
    case WM_CREATE: {
      const auto* cs = reinterpret_cast<const CREATESTRUCT*>(lParam);
      combo->SetWindowText(cs ? cs->lpszName : nullptr);
      return 0;
    }
    case WM_SETTEXT: combo->SetWindowText(reinterpret_cast<const char*>(lParam)); return TRUE;
    case WM_GETTEXT: return CopyText(combo->WindowText(), wParam, lParam);
    // The length excludes the closing NUL, matching what WM_GETTEXT returns.
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(combo->WindowText().size());
    case CB_ADDSTRING: return combo->Insert(-2, reinterpret_cast<const char*>(lParam));
    case CB_INSERTSTRING: return combo->Insert(index, reinterpret_cast<const char*>(lParam));
    case CB_DELETESTRING: return combo->Delete(index);
    case CB_RESETCONTENT: combo->Reset(); return 0;
    case CB_SETCURSEL: return combo->Select(index);
    case CB_GETCURSEL: return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
    case CB_GETLBTEXT: return CopyItemText(combo->Items(), index, reinterpret_cast<char*>(lParam));
    case CB_GETLBTEXTLEN: return CopyItemText(combo->Items(), index, nullptr);
    case CB_GETCOUNT: return combo->Count();
    case CB_SHOWDROPDOWN:
      if (wParam) combo->showPopup(); else combo->hidePopup();
      return TRUE;
    // The drop-down state is read from whether the popup view is visible.
    case CB_GETDROPPEDSTATE: return combo->view()->isVisible() ? TRUE : FALSE;
    default: {
      LRESULT result = 0;
      if (HandleFontMessage(combo, msg, wParam, lParam, &result)) return result;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
  }
}
