// Ending the session from outside: SIGTERM asks the runtime to end the way
// the system's end of session does (refused while a program runs).
#pragma once

namespace mvn {

// Installs the SIGTERM handler. The handler only writes a byte to a pipe;
// the event loop notices it and posts kEndSessionRequest to the frame.
bool InstallEndSessionSignal();

}  // namespace mvn
