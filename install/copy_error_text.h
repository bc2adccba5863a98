// The text of the copy error dialog for a DOS error code.
#pragma once

#include <string>

// The message for the code ("File not found; unable to copy file", ...,
// "DOS Error #%d" for codes without one); for a write error, the low-space
// advice is added when `low_space` says the disk is nearly full. The file
// name ends the text.
std::string CopyErrorText(unsigned code, bool low_space, const std::string& file);
