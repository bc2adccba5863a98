/*
 * Prints a Form by taking a picture of its window and stretching that picture into the area that
 * PrintTool's page gives DrawForm. Both entry points first refuse a minimized or hidden Form. Then
 * they hand DrawForm to PrintTool as the drawing step. The program's variant passes its flags and
 * area through, and the user's variant passes neither.
 */
#include "tools/form/form_print.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_draw.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/user/window.h"
#include "platform/user/window_picture.h"
#include "runtime/reporting.h"
#include "tools/print/print_job.h"

namespace mvn {
namespace {

enum Message : int {
  kMinimized = 1328,
  kNothingVisible = 1329,
};

constexpr int kClientAreaOnly = 4;

// The bitmap's own size is the natural size that page.Area places. If that area runs past the page
// bottom and the page already holds output, a new page is started and the area is placed again.
// The picture is deleted on every path, and the position moves to the area's bottom so that later
// output follows below it.
bool DrawForm(HWND form, PrintPage& page) {
  const HBITMAP picture = CreateWindowPicture(form, (page.flags() & kClientAreaOnly) != 0);
  if (!picture) return ReportOrBox(kNothingVisible) != 0;
  BITMAP info{};
  GetObject(picture, sizeof info, &info);
  const SIZE natural{info.bmWidth, info.bmHeight};
  RECT area = page.Area(false, natural);
  // Below earlier output when it fits there, else on a page of its own.
  if (area.bottom > page.bottom() && page.has_output()) {
    if (!page.NewPage()) {
      DeleteObject(picture);
      return false;
    }
    area = page.Area(false, natural);
  }
  const HDC source = CreateCompatibleDC(0);
  const HGDIOBJ old = SelectObject(source, picture);
  // COLORONCOLOR drops rows and columns when shrinking instead of blending them.
  SetStretchBltMode(page.dc(), COLORONCOLOR);
  StretchBlt(page.dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, source, 0, 0,
             info.bmWidth, info.bmHeight, SRCCOPY);
  // The old bitmap goes back into the memory DC before DeleteDC, so the picture is not selected
  // when it is deleted.
  SelectObject(source, old);
  DeleteDC(source);
  DeleteObject(picture);
  page.set_position(area.bottom);
  return true;
}

// A minimized or hidden Form has nothing to print.
bool Printable(HWND form) {
  if (IsIconic(form)) return ReportOrBox(kMinimized) != 0;
  if (!IsWindowVisible(form)) return ReportOrBox(kNothingVisible) != 0;
  return true;
}

}  // namespace

bool PrintFormToProgramDocument(HWND form, int flags, const ToolRectCodes& area) {
  return Printable(form) && PrintTool(form, {PrintMode::kProgram, flags, area}, DrawForm);
}

bool PrintFormDocument(HWND form) {
  return Printable(form) && PrintTool(form, {PrintMode::kUser, 0, {}}, DrawForm);
}

}  // namespace mvn
