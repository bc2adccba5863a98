// Plays an input script into the running runtime. A line is carried out
// only when the runtime would take a user's input: the message loop is
// about to wait, nothing is queued, and no program runs (or the program
// waits in FormWait). Its input goes in as native input events, so it
// takes the path real input takes.
//
// A line that cannot be carried out (no such Form or item, an answer that
// no box took) ends the run through the failure handler; so does a
// headless FormWait with no line left to give it input, which would
// otherwise wait for ever.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "shell/input_script.h"

namespace mvn {

// The script to play (none for a run without --script: then only the
// headless FormWait rule applies) and what to do when the run must end
// (with the text saying why).
void StartInputScript(std::vector<ScriptLine> lines, bool headless,
                      std::function<void(const std::string& why)> fail);
// The loop's turn before it waits for a message: carries out the next line
// when the runtime is ready for it.
void ScriptIdleTurn();
// Every line has been carried out and its effects checked.
bool InputScriptFinished();

}  // namespace mvn
