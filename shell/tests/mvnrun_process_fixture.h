// Runs the real MvnRun binary headless in a scratch directory with its own
// configuration directory, and collects what it leaves behind.
#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "runtime/tests/app_file_fixture.h"

#ifndef MVNRUN_PATH
#error "MVNRUN_PATH must name the MvnRun binary"
#endif

namespace mvn {

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
  std::string print_log;
  std::string error_log;
};

class MvnRunProcessTest : public ::testing::Test {
 protected:
  // Runs MvnRun with the arguments (already shell-quoted) in the scratch
  // directory, with its own configuration directory and no display. `env`
  // (shell-quoted NAME=VALUE words) replaces the private runtime directory.
  Outcome Run(const std::string& args, const std::string& env = "") {
    return Finish(std::system(Command(args, env).c_str()));
  }

  // Runs MvnRun as Run does and gives its peak resident set size in KB.
  long PeakResidentKb(const std::string& args, Outcome& outcome) {
    const std::string command = Command(args, "");
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int raw = -1;
    rusage usage{};
    wait4(child, &raw, 0, &usage);
    outcome = Finish(raw);
    return usage.ru_maxrss;
  }

  std::string Command(const std::string& args, const std::string& env) {
    const std::string runtime_env =
        env.empty() ? "XDG_RUNTIME_DIR='" + scratch.File("") + "'" : env;
    return "cd '" + scratch.File("") + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR" +
           " XDG_CONFIG_HOME='" + scratch.File("config") + "' " + runtime_env +
           " QT_QPA_PLATFORM=offscreen '" + MVNRUN_PATH + "' " + args + " >out.txt 2>err.txt";
  }

  Outcome Finish(int raw) {
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = ScratchDir::Read(scratch.File("out.txt"));
    outcome.err = ScratchDir::Read(scratch.File("err.txt"));
    outcome.print_log = ScratchDir::Read(scratch.File("print.log"));
    outcome.error_log = ScratchDir::Read(scratch.File("error.log"));
    return outcome;
  }

  ScratchDir scratch;
};

}  // namespace mvn
