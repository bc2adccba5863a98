// The modifiers of FormSetObject and FormModifyObject: the style modifier
// and the value modifiers (check states, option groups, caption colours,
// list commands).
#pragma once

#include <optional>

#include "core/builtins.h"
#include "platform/win_types.h"
#include "tools/form/form_record.h"

namespace mvn {

// The style bits of the first modifier when it is a defined real scalar
// below 0 (-64 or less first has 64 added); `next` becomes the index of the
// first value modifier. Nothing after reporting a style the type does not
// allow.
std::optional<int> TakeStyleModifier(const BuiltinCall& call, int type, int& next);

// Applies the modifiers from index `first` on as the item's values; false
// after reporting "Unable to process modifier number %d." with the failing
// (or first left-over) modifier's position among all arguments.
bool ApplyValueModifiers(FormRecord& record, FormItem& item, const BuiltinCall& call, int first);

}  // namespace mvn
