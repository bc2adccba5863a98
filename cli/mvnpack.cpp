// mvnpack: packs Morvane programs into an application file, or lists one.
#include "cli/file_io.h"
#include "cli/pack_build.h"
#include "cli/pack_forms.h"
#include "cli/pack_listing.h"
#include "cli/pack_options.h"
#include "core/program_forms.h"
#include "runtime/application_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Prints the reason with the program's prefix, adds the help hint only for usage errors, and
// returns the code for `return Complain(...)`.
int Complain(int code, const std::string& why) {
  std::fprintf(stderr, "mvnpack: %s\n", why.c_str());
  if (code == mvn::kExitUsage) std::fprintf(stderr, "Try 'mvnpack --help'.\n");
  return code;
}

// Each source that fails to read is listed as "unreadable" instead of aborting the listing.
// `forms` gets exactly one string per directory entry, in entry order, which is how FormatListing
// pairs them.
int List(const std::string& path) {
  mvn::FileByteSource file;
  if (!file.open(path)) return Complain(mvn::kExitBadInput, "cannot open " + path);
  std::string why;
  // A scrambled directory is restored with the runtime's own scrambler.
  const mvn::BlockUnscrambler unscramble = [](std::span<std::uint8_t> block) { mvn::ScrambleBlock(block); };
  std::optional<mvn::ApplicationDirectory> directory = mvn::ReadApplicationDirectory(file, unscramble, &why);
  if (!directory) return Complain(mvn::kExitBadInput, path + ": Invalid file format. (" + why + ")");
  std::vector<std::string> forms;
  for (const mvn::DirectoryEntry& entry : directory->entries) {
    std::vector<std::uint8_t> source;
    forms.push_back(mvn::ReadProgramSource(file, entry, source) ? mvn::StoredSourceForm(source) : "unreadable");
  }
  // The icon is optional; when none can be read, the listing shows "icon: none".
  std::fputs(mvn::FormatListing(path, *directory, mvn::ReadApplicationIcon(file), forms).c_str(), stdout);
  return mvn::kExitOk;
}

// Gathering the contents, building the image and writing the file each stop at the first failure
// with that stage's reason, all under the bad-input status.
int Pack(const mvn::PackOptions& options) {
  std::string why;
  std::optional<mvn::ApplicationContents> contents = mvn::ContentsFromOptions(options, why);
  if (!contents) return Complain(mvn::kExitBadInput, why);
  std::optional<std::vector<std::uint8_t>> image = mvn::BuildApplicationFile(*contents, &why);
  if (!image) return Complain(mvn::kExitBadInput, why);
  if (!mvn::WriteFileAtomically(options.output, *image, why)) return Complain(mvn::kExitBadInput, why);
  return mvn::kExitOk;
}

}  // namespace

// A parse failure becomes a usage error; each mode returns from its own case, and the final return
// is reached only for a mode value outside the switch.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  mvn::PackOptions options;
  std::string why;
  if (!mvn::ParsePackOptions(args, options, why)) return Complain(mvn::kExitUsage, why);
  switch (options.mode) {
    case mvn::PackMode::kHelp:
      std::fputs(mvn::PackUsage(), stdout);
      return mvn::kExitOk;
    case mvn::PackMode::kList:
      return List(options.list_file);
    case mvn::PackMode::kPack:
      return Pack(options);
  }
  return mvn::kExitUsage;
}
