// The Board procedures and functions of the language: BoardNew,
// BoardUpdate, BoardSelect, BoardControl, BoardSetProc, BoardQ and
// BoardQUnique.
#pragma once

namespace mvn {

void RegisterBoardCalls();

}  // namespace mvn
