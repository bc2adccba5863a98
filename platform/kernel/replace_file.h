// Replacing a whole file so that it is never seen half-written: the bytes go
// to a temporary file beside it, which is renamed over the old file only
// when every byte is written and on the disk. Any failure leaves the old
// file as it was.
#pragma once

#include <string>
#include <string_view>

enum class ReplaceResult {
  kReplaced,
  kNotCreated,  // no temporary file could be made there
  kNotWritten,  // the bytes could not all be written (a full disk) or kept
};

// By host path; a symbolic link is followed and the file keeps its
// permissions. On failure the temporary file is removed.
ReplaceResult ReplaceHostFile(const std::string& path, std::string_view bytes);

// By DOS name (dos_path.h); a name that cannot be mapped is not created.
ReplaceResult DosReplaceFile(const char* name, std::string_view bytes);
