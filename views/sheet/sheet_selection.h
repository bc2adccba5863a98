// The selected cell and its pending edit: moving the selection (writing
// the pending edit first), scrolling it into view, the typed text and the
// in-place editor.
#pragma once

#include <optional>

#include "views/sheet/sheet_record.h"

namespace mvn {

// Writes the pending edit (the editor's text when modified, else the typed
// text) into the selected cell and ends it; false when it could not be
// written (a warning was shown and the edit stays).
bool CommitEdit(SheetRecord& sheet);
// Drops the pending edit and closes the editor.
void DiscardEdit(SheetRecord& sheet);
bool EditPending(const SheetRecord& sheet);

// Selects a cell: a row for a scalar becomes 0; a move without a row (a
// sideways move) takes the remembered row of an array column. A dead
// column or a row outside 0..32766 beeps; a pending edit that cannot be
// written keeps the old selection. False when the selection did not move.
bool SelectCell(SheetRecord& sheet, int pane, int column, std::optional<int> row);
// The selection's cell fully visible in its pane.
void ScrollIntoView(SheetRecord& sheet);
void SetFirstColumn(SheetRecord& sheet, int half, int column);
void SetFirstRow(SheetRecord& sheet, int half, int row);

// Opens the editor over the selected cell (holding the typed text when
// typing, else the cell text); the warning "Unable to open cell." when it
// cannot be made.
void OpenEditor(SheetRecord& sheet);
// Places the open editor over the selected cell again (after scrolling).
void PlaceEditor(SheetRecord& sheet);

// Recounts the rows and repaints the whole Sheet.
void RefreshSheet(SheetRecord& sheet);

}  // namespace mvn
