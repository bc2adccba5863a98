// Reading printed PDF files back with poppler's tools (pdfinfo, pdftotext).
#pragma once

#include <array>
#include <cstdio>
#include <memory>
#include <string>

// What a shell command wrote to standard output.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  std::array<char, 4096> chunk{};
  while (std::size_t n = std::fread(chunk.data(), 1, chunk.size(), pipe.get())) output.append(chunk.data(), n);
  return output;
}

// A field of pdfinfo's output ("Title", "Pages"), trimmed.
inline std::string InfoField(const std::string& info, const std::string& field) {
  const auto at = info.find(field + ":");
  if (at == std::string::npos) return {};
  const auto start = info.find_first_not_of(' ', at + field.size() + 1);
  return info.substr(start, info.find('\n', start) - start);
}
