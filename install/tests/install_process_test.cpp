// The installer run as a process, headless, on small fixture disks inside a
// temporary HOME and XDG sandbox; the files it leaves are checked.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/tests/dos_temp_dir.h"

namespace {

namespace fs = std::filesystem;
using std::string_literals::operator""s;

// exit_code stays -1 when the child did not exit normally, for instance when a signal ended it.
struct Outcome {
  int exit_code = -1;
  std::string out, err;
};

// Disk 1 holds the application and the runtime, disk 2 a compressed bitmap
// and the optional parts; option 1 is selected, option 2 not.
const char kScript[] =
    "; a test installation\n"
    "[data]\n"
    "defdir=@/dest/app\n"
    "libdir=W:MVNLIB\n"
    "\n"
    "[dialog]\n"
    "caption=\"Demo Setup\"\n"
    "line1=\"Installs the demo.\"\n"
    "diskkfmt=\"This needs %d KB.\"\n"
    "\n"
    "[buttons]\n"
    "1,100,Base\n"
    "1,20,\"Samples\"\n"
    "0,10,\"Extras\"\n"
    "\n"
    "[disks]\n"
    "1=.\\disk1,\"Disk 1\"\n"
    "2=.\\disk2,\"Disk 2\"\n"
    "\n"
    "[app.tree]\n"
    "#app0=0:\n"
    "#lib0=L:\n"
    "#sam1=0:\n"
    "#ext2=0:\n"
    "\n"
    "[app0]\n"
    "1:*.mva,\"the application\"\n"
    "2:logo.bm$,Logo\n"
    "\n"
    "[lib0]\n"
    "1:RUN.DLL,Runtime\n"
    "\n"
    "[sam1]\n"
    "2:sample.txt,Sample\n"
    "\n"
    "[ext2]\n"
    "2:extra.txt,Extra\n"
    "\n"
    "[inifiles]\n"
    "0,demo.ini,Settings\n"
    "x,path,'C:\\demo'\n"
    "x,mode,fast\n";

// zzz and BB by a count and a fill-byte code.
const std::string kPackedLogo = "\x00\x04\x00\x05" "ABCDEF" "\x03z\x42"s;

// Each test gets a fresh temporary directory with the script and two fixture disks under src, an
// empty home and an empty dest.
class InstallProcess : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string script = kScript;
    // The script's @ becomes the temporary directory, making defdir an absolute path inside it.
    script.replace(script.find('@'), 1, dir_.path());
    dir_.Write("src/install.inf", script);
    dir_.Write("src/disk1/demo.mva", "app");
    dir_.Write("src/disk1/other.mva", "app two");
    dir_.Write("src/disk1/run.dll", "runtime");
    // The file on disk is upper case while [app0] names logo.bm$, and it is installed as logo.bmp.
    dir_.Write("src/disk2/LOGO.BM$", kPackedLogo);
    dir_.Write("src/disk2/sample.txt", "sample");
    dir_.Write("src/disk2/extra.txt", "extra");
    dir_.MakeDir("home");
    dir_.MakeDir("dest");  // the destination is made one level deep
  }

  // With `bus`, the installer runs on a private session bus of its own, with
  // mvnprogman on PATH.
  Outcome Install(const std::string& answers = "", std::vector<std::string> args = {"--headless"},
                  bool bus = false) {
    // The output files sit beside dest and home, so Written never sees them.
    const std::string out = dir_ / "stdout", err = dir_ / "stderr", answer_file = dir_ / "answers";
    // Without answers no --answers option is passed, so any question ends a headless run.
    if (!answers.empty()) {
      dir_.Write("answers", answers);
      args.push_back("--answers");
      args.push_back(answer_file);
    }
    const std::string src = dir_ / "src", home = dir_ / "home";
    const pid_t child = fork();
    if (child == 0) {
      // The script's .\disk1 and .\disk2 resolve against src; 127 reports a failed chdir or exec.
      if (chdir(src.c_str()) != 0) _exit(127);
      dup2(open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
      dup2(open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
      // Home and the XDG directories point into the sandbox, so every per-user file the installer
      // writes lands under home.
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
      setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
      // Clearing these, the display variables and the session bus address keeps the calling
      // environment's settings, display and bus out of the run.
      unsetenv("MORVANE_WIN_INI");
      unsetenv("MORVANE_DRIVES");
      unsetenv("DISPLAY");
      unsetenv("WAYLAND_DISPLAY");
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
      // The directory holding mvnprogman goes first on PATH.
      setenv("PATH", (std::string(MVNPROGMAN_DIR) + ":" + getenv("PATH")).c_str(), 1);
      std::vector<const char*> argv;
      // dbus-run-session starts a private bus and runs the rest of argv under it; execvp finds it
      // through PATH.
      if (bus) argv = {"dbus-run-session", "--"};
      argv.push_back(INSTALL_PATH);
      for (const std::string& a : args) argv.push_back(a.c_str());
      argv.push_back(nullptr);
      execvp(argv[0], const_cast<char* const*>(argv.data()));
      _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // The output files are read only after the child has ended.
    Outcome run{WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir_.Read("stdout"), dir_.Read("stderr")};
    fs::remove(out);
    fs::remove(err);
    return run;
  }

  // Every file below dest/ and home/, by path, with its bytes.
  std::map<std::string, std::string> Written() const {
    // Keys are relative to the temporary directory, such as "dest/app/demo.mva"; a missing top
    // directory is skipped.
    std::map<std::string, std::string> files;
    for (const char* top : {"dest", "home"}) {
      if (!fs::exists(dir_ / top)) continue;
      for (const auto& e : fs::recursive_directory_iterator(dir_ / top))
        if (!e.is_directory()) files[fs::relative(e.path(), dir_.path())] = dir_.Read(fs::relative(e.path(), dir_.path()));
    }
    return files;
  }

  // Only the first occurrence of from is replaced.
  void WriteScript(const std::string& from, const std::string& to) {
    std::string script = dir_.Read("src/install.inf");
    script.replace(script.find(from), from.size(), to);
    dir_.Write("src/install.inf", script);
  }

  DosTempDir dir_;
};

// Where the library directory W:MVNLIB ends up, in lower case, inside the sandboxed home.
const std::string kLibrary = "home/.config/morvane/mvnlib/";

TEST_F(InstallProcess, InstallsSelectedGroupsExpandsBitmapsAndWritesIni) {
  const Outcome run = Install();
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Install: Application installation complete."), std::string::npos) << run.out;
  const std::map<std::string, std::string> files = Written();
  // Base and Samples are selected and Extras is not, so extra.txt is absent. *.mva copies both
  // .mva files and logo.bm$ arrives expanded as logo.bmp. The INI entries go under [Settings],
  // with the single-quoted value written in double quotes.
  const std::map<std::string, std::string> expected = {
      {"dest/app/demo.mva", "app"},
      {"dest/app/other.mva", "app two"},
      {"dest/app/logo.bmp", "zzzBB"},
      {"dest/app/sample.txt", "sample"},
      {kLibrary + "run.dll", "runtime"},
      {"home/.config/morvane/demo.ini", "[Settings]\npath=\"C:\\demo\"\nmode=fast\n"},
  };
  EXPECT_EQ(files, expected);
  // The copy keeps the source file's modification time.
  EXPECT_EQ(fs::last_write_time(dir_ / "dest/app/demo.mva"), fs::last_write_time(dir_ / "src/disk1/demo.mva"));

  // A second run leaves the same files with the same bytes.
  ASSERT_EQ(Install().exit_code, 0);
  EXPECT_EQ(Written(), expected);
}

TEST_F(InstallProcess, RefusesPathsThatLeadOutAndWritesNothing) {
  const struct {
    const char* from;
    const char* to;
  } cases[] = {
      {"#app0=0:", "#app0=0:..\\.."},
      {"#app0=0:", "#app0=/tmp"},
      {"#lib0=L:", "#lib0=C:\\"},
      {"1:RUN.DLL", "1:..\\..\\RUN.DLL"},
      {"0,demo.ini", "0,..\\demo.ini"},
      {"0,demo.ini", "0,/tmp/demo.ini"},
      {"W:MVNLIB", "W:..\\..\\MVNLIB"},
  };
  // Each case changes one path of the script, and the script is put back afterwards so the cases
  // do not add up.
  for (const auto& c : cases) {
    const std::string original = dir_.Read("src/install.inf");
    WriteScript(c.from, c.to);
    const Outcome run = Install();
    EXPECT_EQ(run.exit_code, 1) << c.to;
    EXPECT_NE(run.out.find("INSTALL.INF names a path that leads outside the destination or the disks"),
              std::string::npos) << run.out;
    // The valid groups leave no files either, since the refusal comes before any writing.
    EXPECT_TRUE(Written().empty()) << c.to;
    EXPECT_TRUE(fs::is_empty(dir_ / "dest")) << c.to;
    dir_.Write("src/install.inf", original);
  }
}

TEST_F(InstallProcess, RefusesADestinationWithParentSteps) {
  // The first destination is refused (the box says why); the next is taken.
  const Outcome run = Install("OK " + dir_.path() + "/dest/../../x\nOK\nOK " + dir_.path() + "/dest/other\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("may not contain \"..\""), std::string::npos) << run.out;
  EXPECT_EQ(dir_.Read("dest/other/demo.mva"), "app");
}

TEST_F(InstallProcess, DiskPromptTakesANewSourceDirectory) {
  fs::create_directories(dir_ / "elsewhere");
  fs::rename(dir_ / "src/disk2", dir_ / "elsewhere/disk2");
  // The disks change places as floppies do: each prompt names where the
  // disk asked for now is.
  const std::string elsewhere = "OK " + dir_.path() + "/elsewhere\n";
  // Answers: OK for the options, then one source directory per disk prompt, in the order disk 2,
  // disk 1, disk 2.
  const Outcome run = Install("OK\n" + elsewhere + "OK " + dir_.path() + "/src\n" + elsewhere);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Please insert the disk: Disk 2\nInstall: \nPlease insert the disk: Disk 1\n"),
            std::string::npos) << run.out;
  EXPECT_EQ(dir_.Read("dest/app/logo.bmp"), "zzzBB");
  EXPECT_EQ(dir_.Read("dest/app/sample.txt"), "sample");
}

TEST_F(InstallProcess, CancelledDiskGoesToTheErrorDialogWhoseExitStopsCleanly) {
  // With the logo gone, the disk 2 prompt appears, and Cancel there leads to the copy error
  // dialog.
  fs::remove(dir_ / "src/disk2/LOGO.BM$");
  // Options, the disk prompt (Cancel), the copy error (Exit), the
  // confirmation (Yes).
  const Outcome run = Install("OK\nCANCEL\nABORT\nYES\n");
  // A confirmed quit still exits with code 0.
  EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Install Error: Application installation is not yet complete."), std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("installation complete"), std::string::npos) << run.out;
  // The files before the failure are there, nothing after it, no temporary file.
  EXPECT_EQ(dir_.List("dest/app"), (std::set<std::string>{"demo.mva", "other.mva"}));
  // demo.ini is not written either.
  EXPECT_FALSE(fs::exists(dir_ / "home/.config/morvane/demo.ini"));
}

TEST_F(InstallProcess, SkipGoesOnToTheNextFile) {
  fs::remove(dir_ / "src/disk2/LOGO.BM$");
  // IGNORE, the copy error's Skip, drops only the logo.
  const Outcome run = Install("OK\nCANCEL\nIGNORE\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_EQ(dir_.Read("dest/app/sample.txt"), "sample");
}

TEST_F(InstallProcess, AQuestionWithoutAnswerEndsAHeadlessRun) {
  fs::remove(dir_ / "src/disk2/LOGO.BM$");
  const Outcome run = Install();
  // Exit code 3 marks a headless run that met a question with no answer left.
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.err.find("disk 2 is asked for, and no answer is left"), std::string::npos) << run.err;
}

TEST_F(InstallProcess, NeverWritesThroughALinkOutOfTheDestination) {
  fs::create_directories(dir_ / "dest/app");
  fs::create_directories(dir_ / "outside");
  // dest/app/sub links to outside, and the Samples group is pointed at it. The copy there fails as
  // a write error, answered with IGNORE.
  fs::create_directory_symlink(dir_ / "outside", dir_ / "dest/app/sub");
  WriteScript("#sam1=0:", "#sam1=0:sub");
  const Outcome run = Install("OK\nIGNORE\n");
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Write error; unable to copy file"), std::string::npos) << run.out;
  EXPECT_TRUE(fs::is_empty(dir_ / "outside"));
}

// Two groups, one with an unselected and an icon-less item, and
// [Extensions]; Program Manager is the stand-in, started by the installer.
const char kGroups[] =
    "\n[progman.groups]\n"
    "\"Demo Apps\",\n"
    "Tools\n"
    "\n[Demo Apps]\n"
    "0,\"Demo\",0:demo.mva,0:demo.ico,0\n"
    "1,\"Sample\",0:sample.txt\n"
    "2,\"Extra\",0:extra.txt\n"
    "\n[Tools]\n"
    "0,\"Read me\",L:run.dll\n"
    "\n[Extensions]\n"
    "1,mva,L:MvnRun\n"
    "1,mvd,L:MVNRUN.EXE\n"
    "1,txt,0:notepad.exe\n";

// Demo Apps' items carry options 0, 1 and 2, so Extra, under the unselected option 2, gets no
// desktop file, and Sample has no icon field. mva and mvd point at MvnRun in the library
// directory, and txt at a program in the destination.
TEST_F(InstallProcess, BuildsMenuGroupsThroughTheProgramManagerStandIn) {
  dir_.Write("src/install.inf", dir_.Read("src/install.inf") + kGroups);
  const Outcome run = Install("", {"--headless"}, true);
  ASSERT_EQ(run.exit_code, 0) << run.out << run.err;
  const std::map<std::string, std::string> first = Written();
  std::map<std::string, std::string> menus;
  // Only menu, directory, desktop and MIME cache files are compared by name.
  for (const auto& [path, bytes] : first)
    if (path.find("/applications/") != std::string::npos || path.find("menus/") != std::string::npos ||
        path.find("desktop-directories/") != std::string::npos)
      menus[path] = bytes;
  std::set<std::string> names;
  for (const auto& [path, bytes] : menus) names.insert(fs::path(path).filename());
  const std::string demo = "morvane-demo-apps-4ca09876", tools = "morvane-tools-950196fc";
  EXPECT_EQ(names, (std::set<std::string>{demo + ".menu", demo + ".directory", demo + "--demo-15dccc56.desktop",
                                          demo + "--sample-dcf88fc7.desktop", tools + ".menu", tools + ".directory",
                                          tools + "--read-me-91f111e9.desktop", "mimeinfo.cache"}));
  for (const auto& [path, bytes] : menus) {
    if (!path.ends_with(".desktop") && !path.ends_with(".directory")) continue;
    // grep exits with 0 only when it prints a line, so a nonzero result means the validator
    // reported no error or warning.
    const std::string check = "desktop-file-validate '" + (dir_ / path) + "' 2>&1 | grep -E 'error|warning'";
    EXPECT_NE(std::system(check.c_str()), 0) << path;  // grep finds nothing
  }
  const std::string entry = menus["home/.local/share/applications/" + demo + "--demo-15dccc56.desktop"];
  // The desktop entry quotes the command with its full installed path.
  EXPECT_NE(entry.find("\"" + dir_.path() + "/dest/app/demo.mva\""), std::string::npos) << entry;
  const std::string win_ini = dir_.Read("home/.config/morvane/win.ini");
  // The value is the expanded L: path, the config directory joined to MVNLIB with a backslash,
  // then the program and " ^.mva".
  EXPECT_NE(win_ini.find("[Extensions]\nmva=" + dir_.path() + "/home/.config/morvane\\MVNLIB\\MvnRun ^.mva"),
            std::string::npos) << win_ini;
  // The extensions that MvnRun opens became file types with MvnRun as their
  // default application; the other did not.
  const std::string types = dir_.Read("home/.local/share/mime/packages/morvane-extensions.xml");
  EXPECT_NE(types.find("<mime-type type=\"application/x-morvane-app\">"), std::string::npos) << types;
  EXPECT_NE(types.find("<glob pattern=\"*.mvd\"/>"), std::string::npos) << types;
  // txt points at a program other than MvnRun and becomes no file type.
  EXPECT_EQ(types.find("txt"), std::string::npos) << types;
  const std::string mimeapps = dir_.Read("home/.config/mimeapps.list");
  EXPECT_NE(mimeapps.find("[Default Applications]\napplication/x-morvane-app=morvane-mvnrun.desktop\n"
                          "application/x-morvane-mvd=morvane-mvnrun.desktop\n"),
            std::string::npos) << mimeapps;

  // A second run deletes each group before making it again: the same files.
  ASSERT_EQ(Install("", {"--headless"}, true).exit_code, 0);
  // Written() covers dest and the WIN.INI as well, so these too must match the first run.
  EXPECT_EQ(Written(), first);
}

TEST_F(InstallProcess, CommandLineAndMissingScript) {
  // --help exits 0, an unknown option exits 2, and a missing INSTALL.INF exits 1 with its message.
  const Outcome help = Install("", {"--help"});
  EXPECT_EQ(help.exit_code, 0);
  EXPECT_NE(help.out.find("Usage: mvn-install"), std::string::npos);
  EXPECT_EQ(Install("", {"--bogus"}).exit_code, 2);
  fs::remove(dir_ / "src/install.inf");
  const Outcome missing = Install();
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_NE(missing.out.find("Cannot find the INSTALL.INF file"), std::string::npos) << missing.out;
}

}  // namespace
