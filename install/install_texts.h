// What the installer says, word for word.
#pragma once

// The caption for ordinary boxes; kCaptionInstallError is the one for failures.
inline constexpr char kCaptionInstall[] = "Install";
inline constexpr char kCaptionInstallError[] = "Install Error";

// The text names the script in capitals, as users see it on the disk.
inline constexpr char kTextNoScript[] =
    "Cannot find the INSTALL.INF file necessary to run Install; check to ensure that the file is on "
    "the default path.";
inline constexpr char kTextNoMemory[] =
    "Insufficient memory to run Install; close one or more Windows applications to increase "
    "available memory and try again.";
inline constexpr char kTextNoLibraryDirectory[] = "Unable to create directory for runtime library.";
// The "\n" breaks the box text into two lines. "Insufficent" is spelt exactly as the installer
// shows it.
inline constexpr char kTextNoDiskSpace[] = "Insufficent disk space on\nspecified destination drive.";
inline constexpr char kTextNoDirectory[] = "Unable to create directory.";
inline constexpr char kTextConfirmQuit[] =
    "Application installation is not yet complete.\nAre you sure you want to exit Install ?";
inline constexpr char kTextCopying[] = "Install is copying files...";
// Holds one %s conversion, so a printf-style formatting of it needs exactly one string argument.
inline constexpr char kTextCopyingFile[] = "Copying %s";
inline constexpr char kTextBuildingGroups[] = "Building Program Manager Groups...";
inline constexpr char kTextComplete[] = "Application installation complete.";
// Unlike the other texts, this one ends with a newline.
inline constexpr char kTextLowDiskSpace[] =
    "Insufficient disk space; exit Install and delete one or more files to increase available disk "
    "space.\n";

// Refusals of names that would lead out of where they belong.
inline constexpr char kTextBadDestination[] =
    "The destination directory may not contain \"..\"; type the full path of a directory.";
// Its %s takes one string argument, the offending path as the script gives it.
inline constexpr char kTextBadScriptPath[] =
    "INSTALL.INF names a path that leads outside the destination or the disks: %s";
// Its %s takes one string argument, the name that cannot be placed inside a Program Manager
// command.
inline constexpr char kTextBrokenCommand[] =
    "INSTALL.INF names a group, item or extension that Program Manager commands cannot carry: %s";
