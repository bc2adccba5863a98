// The DOS error codes the copier reports, with its own uses of them.
#pragma once

inline constexpr unsigned kCopyFileNotFound = 2;  // no source file matches
inline constexpr unsigned kCopyPathNotFound = 3;  // the source directory is not there
inline constexpr unsigned kCopyNoMemory = 8;      // a compressed file too large
inline constexpr unsigned kCopyWriteFailed = 29;  // the destination cannot be created or written
inline constexpr unsigned kCopyShortRead = 30;    // a source could not be read whole
