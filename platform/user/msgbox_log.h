// Scripted answers and the record of shown boxes, for the box and dialog
// runners.
#pragma once

#include <string>
#include <vector>

#include "platform/user/msgbox.h"

// The next scripted answer when it is one of `offered` (any answer when
// `offered` is empty), else `fallback`; a scripted answer is used up either
// way. `edit_text` receives the text an input script gave with it.
int TakeScriptedAnswer(int fallback, const std::vector<int>& offered, std::string* edit_text = nullptr);
// Adds a box to the record and tells the observer.
void RecordShownBox(const ShownBox& box);
