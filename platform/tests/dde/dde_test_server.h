// A small DDE server for the transport tests, run in a child process: it
// answers application "Srv" and topic "T", acknowledges EXECUTE "ok"
// positively and anything else negatively, answers REQUEST with
// "hello ITEM", takes POKEs, and ends when its conversation is terminated.
#pragma once

// Serves until a conversation has ended (or the time is up); the exit status
// for the child: 0 when the conversation ended with TERMINATE.
int RunTestServer(int seconds);
