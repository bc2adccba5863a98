// The number formats every written Excel worksheet carries: 21 FORMAT
// records after a FORMATCOUNT, 307 bytes of BIFF2 records in all.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mvn {

inline constexpr std::array<std::string_view, 21> kWorksheetFormats = {
    "General",
    "0",
    "0.00",
    "#,##0",
    "#,##0.00",
    "$#,##0 ;($#,##0)",
    "$#,##0 ;[Red]($#,##0)",
    "$#,##0.00 ;($#,##0.00)",
    "$#,##0.00 ;[Red]($#,##0.00)",
    "0%",
    "0.00%",
    "0.00E+00",
    "m/d/yy",
    "d-mmm-yy",
    "d-mmm",
    "mmm-yy",
    "h:mm AM/PM",
    "h:mm:ss AM/PM",
    "h:mm",
    "h:mm:ss",
    "m/d/yy h:mm",
};
// The entry date-time cells are written with.
inline constexpr int kWorksheetDateFormat = 12;
inline constexpr std::size_t kWorksheetFormatBlockSize = 307;

// The FORMATCOUNT record and the FORMAT records, as written.
std::string WorksheetFormatBlock();

}  // namespace mvn
