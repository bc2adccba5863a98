// The application object: Qt's, created and torn down here.
//
// Everything of the layer runs on the thread that called PlatformInit. A run
// is headless when PlatformInit or SetHeadless says so; without their word,
// when the Qt platform is "offscreen" (chosen here when asked or when neither
// DISPLAY nor WAYLAND_DISPLAY is set). SetHeadless(false) lets tests drive
// shown boxes on the offscreen platform.
#pragma once

// Creates the application object (once; later calls only update the
// headless setting). argc and argv must outlive the application.
bool PlatformInit(int& argc, char** argv, bool headless);
// Destroys every remaining window and the application object.
void PlatformShutdown();
bool IsHeadless();
void SetHeadless(bool headless);
