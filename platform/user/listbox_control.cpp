// The "LISTBOX" window class over a QListWidget.
#include <QListWidget>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/host/codepage_1252.h"
#include "platform/user/controls.h"
#include "platform/user/controls_qt.h"
#include "platform/user/message.h"
#include "platform/user/window.h"
#include "platform/user/window_qt.h"

// Returns -1 for an index out of range, and a null buffer only measures the item. Otherwise the
// whole item and a terminator are written, so the buffer must hold the item's length plus one.
LRESULT CopyItemText(const std::vector<std::string>& items, int at, char* out) {
  if (at < 0 || at >= static_cast<int>(items.size())) return -1;
  const std::string& item = items[static_cast<std::size_t>(at)];
  if (out) {
    std::memcpy(out, item.data(), item.size());
    out[item.size()] = '\0';
  }
  return static_cast<LRESULT>(item.size());
}

// Items compare byte by byte, with a-z folded to upper case and bytes taken as unsigned.
// upper_bound puts a new item after any equal ones. Example: "b" added to "A", "B", "c" goes to
// index 2.
int SortedPosition(const std::vector<std::string>& items, const std::string& item) {
  auto less = [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      auto fold = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; };
      return static_cast<unsigned char>(fold(x)) < static_cast<unsigned char>(fold(y));
    });
  };
  return static_cast<int>(std::upper_bound(items.begin(), items.end(), item, less) - items.begin());
}

namespace {

// The items as bytes beside the widget's rows; programmatic selection
// changes are not reported to the parent.
class ListWidget : public QListWidget {
 public:
  ListWidget(HWND hwnd, QWidget* parent) : QListWidget(parent), hwnd_(hwnd) {
    setFocusPolicy(Qt::ClickFocus);
    // Without LBS_NOTIFY no signal is connected, so the parent hears nothing.
    const bool notify = GetWindowLong(hwnd, GWL_STYLE) & LBS_NOTIFY;
    if (!notify) return;
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
      // Row changes made by messages run inside Quietly with quiet_ set, so they are not reported.
      if (!quiet_) NotifyParentCommand(hwnd_, LBN_SELCHANGE);
    });
    connect(this, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem*) { NotifyParentCommand(hwnd_, LBN_DBLCLK); });
  }

  LRESULT Insert(int at, const char* text) {
    const std::string item = text ? text : "";
    // -2 comes from LB_ADDSTRING and sorts the item in when LBS_SORT is set. Otherwise -1 or -2
    // appends, an index from 0 to the count inserts before that item, and any other index fails.
    if (GetWindowLong(hwnd_, GWL_STYLE) & LBS_SORT && at == -2) {
      at = SortedPosition(items_, item);
    } else if (at < 0 || at > static_cast<int>(items_.size())) {
      if (at != -1 && at != -2) return LB_ERR;
      at = static_cast<int>(items_.size());
    }
    // The widget row and the byte copy in items_ go in at the same index, keeping the two lists
    // parallel.
    Quietly([&] { insertItem(at, QString::fromStdU16String(Utf16From1252(item))); });
    items_.insert(items_.begin() + at, item);
    return at;
  }

  LRESULT Delete(int at) {
    if (at < 0 || at >= static_cast<int>(items_.size())) return LB_ERR;
    Quietly([&] { delete takeItem(at); });
    items_.erase(items_.begin() + at);
    // The result is the count of items left.
    return static_cast<LRESULT>(items_.size());
  }

  void Reset() {
    Quietly([&] { clear(); });
    items_.clear();
  }

  LRESULT Select(int at) {
    const bool valid = at >= 0 && at < static_cast<int>(items_.size());
    // An index out of range clears the selection and returns LB_ERR.
    Quietly([&] { setCurrentRow(valid ? at : -1); });
    return valid ? at : LB_ERR;
  }

  int Count() const { return static_cast<int>(items_.size()); }
  const std::vector<std::string>& Items() const { return items_; }

 private:
  // Runs the change through ::Quietly with quiet_, the flag that the selection handler checks.
  template <typename F>
  void Quietly(F&& change) {
    ::Quietly(quiet_, change);
  }

  HWND hwnd_;
  // The bytes of each item as given, beside the widget's converted rows.
  std::vector<std::string> items_;
  bool quiet_ = false;
};

}  // namespace

QWidget* MakeListBoxWidget(HWND hwnd, QWidget* parent) { return new ListWidget(hwnd, parent); }

LRESULT ListBoxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto* list = dynamic_cast<ListWidget*>(WidgetOfWindow(hwnd));
  if (!list) return DefWindowProc(hwnd, msg, wParam, lParam);
  // wParam is read as signed, so -1 stays -1.
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  switch (msg) {
    case LB_ADDSTRING: return list->Insert(-2, reinterpret_cast<const char*>(lParam));
    case LB_INSERTSTRING: return list->Insert(index, reinterpret_cast<const char*>(lParam));
    case LB_DELETESTRING: return list->Delete(index);
    case LB_RESETCONTENT: list->Reset(); return 0;
    case LB_SETCURSEL: return list->Select(index);
    // Gives LB_ERR when there is no current row.
    case LB_GETCURSEL: return list->currentRow() >= 0 ? list->currentRow() : LB_ERR;
    case LB_GETTEXT: return CopyItemText(list->Items(), index, reinterpret_cast<char*>(lParam));
    case LB_GETTEXTLEN: return CopyItemText(list->Items(), index, nullptr);
    case LB_GETCOUNT: return list->Count();
    default: {
      LRESULT result = 0;
      // Font messages come first, then DefWindowProc handles anything else.
      if (HandleFontMessage(list, msg, wParam, lParam, &result)) return result;
      return DefWindowProc(hwnd, msg, wParam, lParam);
    }
  }
}
