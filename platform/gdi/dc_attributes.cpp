// The drawing attributes of device contexts.
#include "platform/gdi/dc.h"
#include "platform/gdi/dc_state_qt.h"

namespace {

// Sets one attribute of a live DC and returns its previous value (0 for a
// stale DC or a value out of range).
template <typename T>
T Exchange(HDC handle, T DcState::*member, T value, bool valid = true) {
  DcObject* dc = DcOf(handle);
  // An invalid value leaves the state unchanged and returns T{}, which is 0 for the numeric
  // attributes.
  if (!dc || !valid) return T{};
  const T previous = dc->state.*member;
  dc->state.*member = value;
  return previous;
}

// A stale DC reads as T{}.
template <typename T>
T Read(HDC handle, T DcState::*member) {
  const DcObject* dc = DcOf(handle);
  return dc ? dc->state.*member : T{};
}

// Each coordinate is cut to 16 bits: (-1, 2) packs as 0x0002FFFF.
DWORD Pack(const QPoint& p) {
  return static_cast<DWORD>(static_cast<WORD>(p.x())) |
         (static_cast<DWORD>(static_cast<WORD>(p.y())) << 16);
}

}  // namespace

COLORREF SetBkColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::bkColor, color); }
COLORREF GetBkColor(HDC dc) { return Read(dc, &DcState::bkColor); }
COLORREF SetTextColor(HDC dc, COLORREF color) { return Exchange(dc, &DcState::textColor, color); }
COLORREF GetTextColor(HDC dc) { return Read(dc, &DcState::textColor); }

int SetBkMode(HDC dc, int mode) {
  // Only TRANSPARENT and OPAQUE are accepted; any other mode returns 0 and changes nothing.
  return Exchange(dc, &DcState::bkMode, mode, mode == TRANSPARENT || mode == OPAQUE);
}
int GetBkMode(HDC dc) { return Read(dc, &DcState::bkMode); }

int SetROP2(HDC dc, int mode) {
  // Modes outside R2_BLACK..R2_WHITE are rejected with 0.
  return Exchange(dc, &DcState::rop2, mode, mode >= R2_BLACK && mode <= R2_WHITE);
}
int GetROP2(HDC dc) { return Read(dc, &DcState::rop2); }

// The alignment flags are stored as given, with no check.
UINT SetTextAlign(HDC dc, UINT align) { return Exchange(dc, &DcState::textAlign, align); }
UINT GetTextAlign(HDC dc) { return Read(dc, &DcState::textAlign); }

int SetPolyFillMode(HDC dc, int mode) {
  return Exchange(dc, &DcState::polyFillMode, mode, mode == ALTERNATE || mode == WINDING);
}
int GetPolyFillMode(HDC dc) { return Read(dc, &DcState::polyFillMode); }

int SetStretchBltMode(HDC dc, int mode) {
  // Only modes from BLACKONWHITE to COLORONCOLOR are accepted.
  return Exchange(dc, &DcState::stretchMode, mode, mode >= BLACKONWHITE && mode <= COLORONCOLOR);
}

int SetTextCharacterExtra(HDC dc, int extra) { return Exchange(dc, &DcState::charExtra, extra); }
int GetTextCharacterExtra(HDC dc) { return Read(dc, &DcState::charExtra); }

DWORD SetBrushOrg(HDC dc, int x, int y) {
  // The origin is stored as given in device units and returned in its previous value packed.
  return Pack(Exchange(dc, &DcState::brushOrg, QPoint(x, y)));
}
DWORD GetBrushOrg(HDC dc) { return Pack(Read(dc, &DcState::brushOrg)); }

DWORD MoveTo(HDC handle, int x, int y) {
  // Moving restarts the dash pattern, so a dashed line drawn from the new point begins at the
  // start of its pattern.
  if (DcObject* dc = DcOf(handle)) dc->dashPhase = 0;
  return Pack(Exchange(handle, &DcState::position, QPoint(x, y)));
}
DWORD GetCurrentPosition(HDC dc) { return Pack(Read(dc, &DcState::position)); }

COLORREF GetNearestColor(HDC handle, COLORREF color) {
  const DcObject* dc = DcOf(handle);
  // The colour goes through DcColor and back to a COLORREF; a stale DC gives 0xFFFFFFFF.
  return dc ? ColorRefFromQColor(DcColor(*dc, color)) : 0xFFFFFFFF;
}
