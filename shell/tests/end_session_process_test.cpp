// Ending the session from outside (SIGTERM) while a tool holds something it
// cannot keep.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "shell/tests/mvnrun_process_fixture.h"

namespace mvn {
namespace {

class EndSessionTest : public MvnRunProcessTest {
 protected:
  // Starts MvnRun (as the process itself, so that the signal reaches it).
  pid_t Start(const std::string& args) {
    std::string command = Command(args, "");
    command.replace(command.find(" && env "), 8, " && exec env ");
    const pid_t child = fork();
    if (child == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    return child;
  }
};

TEST_F(EndSessionTest, SigtermDiscardsASheetEditThatCannotBeWritten) {
  const std::string program =
      "PROC closing(ev, name)\r\n"
      "  PRINT \"closed with\"; EndValid(v)\r\n"
      "END PROC\r\n"
      "v[1] = 1\r\nv[8189] = 2\r\n"
      "SheetNew(1, v)\r\nSheetSetProc(closing)\r\nSheetControl(_Show)\r\n";
  // Element 8190 would make the array too large: the edit cannot be written.
  const std::string script = "key End\nkey Down\ntype 5\nwait idle\nwait 60000\n";
  scratch.Write("prog.mvn", {program.begin(), program.end()});
  scratch.Write("input.txt", {script.begin(), script.end()});
  const pid_t child = Start("--headless --script input.txt --program prog.mvn");
  ASSERT_GT(child, 0);
  // The typed text is pending once the script waits.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  kill(child, SIGTERM);
  int raw = -1;
  waitpid(child, &raw, 0);
  const Outcome outcome = Finish(raw);
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_NE(outcome.out.find("closed with  8189.0000"), std::string::npos) << outcome.out;
  // Nobody is asked: no warning, no question.
  EXPECT_EQ(outcome.err.find("Array too large"), std::string::npos) << outcome.err;
  EXPECT_EQ(outcome.err.find("Discard it?"), std::string::npos) << outcome.err;
}

}  // namespace
}  // namespace mvn
