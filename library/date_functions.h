// The date-time built-ins: AddToDate, AddToTime, DateInfo, DateToNum,
// DayOfWeek, NumToDate and QDate as element routines of the element-wise
// engine, and StrToDate as a built-in function.
#pragma once

namespace mvn {

// Their ids in the names table: element routines below 100, StrToDate a
// built-in function.
enum DateFunctionId : int {
  kAddToDate = 47,
  kAddToTime = 48,
  kDateInfo = 49,
  kDateToNum = 50,
  kDayOfWeek = 51,
  kNumToDate = 52,
  kQDate = 53,
  kStrToDate = 132,
};

void RegisterDateFunctions();

}  // namespace mvn
