// Writing the entries of [inifiles]: a line "0,file,section" chooses the
// INI file and section, any other line "x,key,value" writes key=value there
// (with every "'" of the value turned into a double quote).
#pragma once

#include "install/install_script.h"

void WriteIniEntries(const ScriptImage& script);
