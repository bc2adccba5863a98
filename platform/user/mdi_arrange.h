// Geometry of the MDI arrangements, apart from the windows they move.
#pragma once

#include <vector>

#include "platform/win_types.h"

// Tiles `count` windows over `area`. Horizontal tiling stacks wide windows
// in columns of rows: the number of columns is the whole square root of the
// count, each column holds count / columns windows and the last
// count % columns columns one more. Vertical tiling is the same transposed
// (rows of side-by-side windows). Cell edges are rounded once, so
// neighbours meet without gaps. Rectangles are listed column by column
// (row by row for vertical), first cell first.
std::vector<RECT> TileRects(const RECT& area, int count, bool horizontal);

// Cascades `count` windows from the top-left corner of `area`, each one
// step (dx, dy) further than the one below it. All get the same size, the
// area less the steps taken; when the windows would become smaller than half
// the area, the positions start over from the corner. The first rectangle is
// for the bottom window, the last for the top one.
std::vector<RECT> CascadeRects(const RECT& area, int count, int dx, int dy);

// Top-left corners of `count` icons lined up from the bottom-left corner of
// `area`, left to right, then row above row, one spacing cell each; an icon
// of height `iconHeight` sits on the bottom of its cell.
std::vector<POINT> IconPositions(const RECT& area, int count, int spacingX, int spacingY,
                                 int iconHeight);
