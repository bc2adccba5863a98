// SetProc procedures (class 21), which take the name of a procedure or macro
// to call on a tool's events: parameter count and id.
#include "resources/names_data.h"

namespace mvn {

namespace {
constexpr NameEntry kEntries[] = {
  {"BoardSetProc", kClassSetProc, Builtin(1, 173)},
  {"ChartSetProc", kClassSetProc, Builtin(1, 244)},
  {"DDESetProc", kClassSetProc, Builtin(1, 212)},
  {"FormSetProc", kClassSetProc, Builtin(1, 155)},
  {"HelpSetProc", kClassSetProc, Builtin(1, 166)},
  {"LogSetProc", kClassSetProc, Builtin(1, 183)},
  {"MenuSetProc", kClassSetProc, Builtin(1, 164)},
  {"SheetSetProc", kClassSetProc, Builtin(1, 203)},
};
}  // namespace

std::span<const NameEntry> SetProcNames() { return kEntries; }

}  // namespace mvn
