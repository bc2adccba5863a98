// Copying the files of one source path pattern into a directory.
//
// Every file matching the pattern (wild cards allowed; normal, read-only and
// system files) is copied under its own name, a compressed bitmap (*.BM$)
// expanded under the name ending in "p" instead of "$". The copy is written
// to a temporary file in the destination and renamed over the name only
// when it is complete, so that a failed copy leaves no half-written file,
// and it keeps the source's date and time. The destination directory must
// lie, after following its links, inside one of the allowed roots, so that a
// link planted in the destination cannot send the copy elsewhere.
#pragma once

#include <string>
#include <vector>

struct CopyFailure {
  unsigned code = 0;     // a copy_error_codes.h code
  std::string file;      // the file it concerns (a DOS name)
};

// Host paths of the directories copies may be written into.
std::vector<std::string> AllowedRoots(const std::vector<std::string>& dos_directories);

// Copies every match of `source_spec` (a DOS name pattern) into the
// directory `destination` (a DOS name). Returns 0, or the code of the first
// failure with the file in `failure`.
unsigned CopySourceSpec(const std::string& source_spec, const std::string& destination,
                        const std::vector<std::string>& allowed_roots, CopyFailure* failure);
