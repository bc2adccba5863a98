// The date-time built-ins: AddToDate, AddToTime, DateInfo, DateToNum,
// DayOfWeek, NumToDate and QDate as element routines of the element-wise
// engine, and StrToDate as a built-in function.
#pragma once

namespace mvn {

void RegisterDateFunctions();

}  // namespace mvn
