// Scripted answers and the record of shown boxes, for the box and dialog
// runners.
#pragma once

#include <vector>

#include "platform/user/msgbox.h"

// The next scripted answer when it is one of `offered` (any answer when
// `offered` is empty), else `fallback`; a scripted answer is used up either
// way.
int TakeScriptedAnswer(int fallback, const std::vector<int>& offered);
// Adds a box to the record and tells the observer.
void RecordShownBox(const ShownBox& box);
