// Board windows: the "MvBrd" class (BOARDSRV), a tool window in the
// workspace or a Form that draws its grid of family bands itself.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win_types.h"
#include "views/board/board_record.h"

namespace mvn {

inline constexpr const char* kBoardClass = "MvBrd";
inline constexpr WORD kDefaultBoardStyle = 29;

LRESULT BOARDSRV(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

void RegisterBoardClass(HINSTANCE instance);

HWND CreateBoardWindow(HWND client, int number, std::string_view title, WORD style);
HWND CreateBoardInForm(HWND form, int number, std::string_view title);

// The record of a Board window (nullptr for any other window).
BoardRecord* BoardOf(HWND board);

// The grid's size: grid columns x cell width - 1 by grid rows x cell
// height - 1.
SIZE BoardNaturalSize(const BoardRecord& board);
// The middle of the first cell of the family named `name` (compared
// without regard to case), where a user would click it; nothing when the
// Board shows no such family.
std::optional<POINT> FamilyMiddle(BoardRecord& board, std::string_view name);
// Shows a member's cell inverted until the next repaint.
void FlashBoardCell(BoardRecord& board, int family, int position);

}  // namespace mvn
