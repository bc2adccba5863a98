// Painting a Sheet: headers as raised buttons, the visible cells of each
// pane, the selection frame, the splitters and the split boxes. Only the
// visible rows and columns are drawn.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "views/sheet/sheet_record.h"

namespace mvn {

void PaintSheet(SheetRecord& sheet, HDC dc);
// Draws (or takes away, when the Sheet is disabled: white) the frame of the
// selected cell.
void DrawSelectionFrame(SheetRecord& sheet, HDC dc);

}  // namespace mvn
