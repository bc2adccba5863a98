/*
 * Builds the copy error dialog's text in three parts: a message line chosen by the code, an
 * optional low-space advice, then the file name.
 */
#include "install/copy_error_text.h"

#include <cstdio>

#include "install/copy_error_codes.h"
#include "install/install_texts.h"

namespace {

const char* KnownText(unsigned code) {
  switch (code) {
    case 2: return "File not found; unable to copy file";
    case 3: return "Path not found; unable to copy file";
    case 4: return "Too many open files";
    case 5: return "Access denied; unable to copy file";
    case 8: return "Insufficient memory";
    case 15: return "Disk drive invalid";
    case 29: return "Write error; unable to copy file";
    case 32: return "Network error; unable to copy file";
    default: return nullptr;
  }
}

}  // namespace

std::string CopyErrorText(unsigned code, bool low_space, const std::string& file) {
  std::string text;
  if (const char* known = KnownText(code)) {
    text = known;
  } else if (code > 32) {
    text = "Network error; unable to copy file";
  } else {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "DOS Error #%u", code);
    text = buffer;
  }
  text += '\n';
  if (code == kCopyWriteFailed && low_space) text += kTextLowDiskSpace;
  return text + file;
}
