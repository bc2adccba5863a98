// A temporary host directory for the file tests, removed with its contents.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// Copying is deleted, so exactly one object owns the directory and removes it once.
class DosTempDir {
 public:
  // mkdtemp rewrites the trailing XXXXXX in the buffer in place and creates the directory; on
  // failure path_ stays empty and the destructor removes nothing.
  DosTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "mvn-kernel-XXXXXX").string();
    if (mkdtemp(pattern.data())) path_ = pattern;
  }
  ~DosTempDir() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  DosTempDir(const DosTempDir&) = delete;
  DosTempDir& operator=(const DosTempDir&) = delete;

  const std::string& path() const { return path_; }
  // Plain string joining: path() plus "/" plus "Data/readme" gives path() + "/Data/readme".
  std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

  void Write(const std::string& relative, const std::string& bytes) const {
    // Missing parent directories are created first, so "Data/readme" can be written before "Data"
    // exists.
    std::filesystem::create_directories(std::filesystem::path(*this / relative).parent_path());
    std::ofstream(*this / relative, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& relative) const {
    std::ifstream in(*this / relative, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void MakeDir(const std::string& relative) const {
    std::filesystem::create_directories(*this / relative);
  }
  // The names in a directory of the tree.
  std::set<std::string> List(const std::string& relative = ".") const {
    // A set returns the names sorted and without duplicates.
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(*this / relative))
      names.insert(e.path().filename().string());
    return names;
  }

 private:
  std::string path_;
};
