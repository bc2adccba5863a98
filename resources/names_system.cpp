// The entries that are neither keywords nor built-ins: the marker "*/" (its
// characters cannot form a name, so no source text scans to it) and the
// system values, whose numbers are only known at run time.
#include "resources/names_data.h"

namespace mvn {

namespace {
constexpr NameEntry kEntries[] = {
  {"*/", kClassMarker, 0},
  {"_HPxlPerInch", kClassSystemValue, kSystemHPxlPerInch},
  {"_VPxlPerInch", kClassSystemValue, kSystemVPxlPerInch},
  {"_CCStyle", kClassSystemValue, kSystemCCStyle},
};
}  // namespace

std::span<const NameEntry> SystemNames() { return kEntries; }

}  // namespace mvn
