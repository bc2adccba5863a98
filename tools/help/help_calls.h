// Help(asHelpFile, asTopic | rsTopic) and HelpSetProc. A help file "app"
// or "app.hlp" is HTML: "app.html", or "index.html" in the folder "app",
// found along _LoadDir; a keyword or context number is an anchor of that
// name, the index (_HelpIndex) the top of the file.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace mvn {

void RegisterHelpCalls();

// Finds a file along _LoadDir: its host path, or "" when it is not there.
// The files layer supplies it.
void SetHelpFileFinder(std::function<std::string(std::string_view dos_name)> finder);

// The HTML files that stand for a help file's name, in the order they are
// looked for.
std::vector<std::string> HelpFileCandidates(std::string_view help_file);

}  // namespace mvn
