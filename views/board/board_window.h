// Board windows: the "MvBrd" class (BOARDSRV), a tool window in the
// workspace or a Form that draws its grid of family bands itself.
#pragma once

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
// Shows a member's cell inverted until the next repaint.
void FlashBoardCell(BoardRecord& board, int family, int position);

}  // namespace mvn
