// Program Manager groups and items from [progman.groups] and the sections
// it names, and file extensions from [Extensions] into WIN.INI. Nothing of
// this happens when the script has no [progman.groups].
#pragma once

#include <string>

#include "install/installer.h"
#include "install/progman_conversation.h"

// The command strings Program Manager is sent.
std::string DeleteGroupCommand(const std::string& group);
std::string CreateGroupCommand(const std::string& group);
std::string AddItemCommand(const std::string& command, const std::string& title, const std::string& icon,
                           int icon_index);
std::string ShowGroupCommand(const std::string& group);
std::string ExitProgmanCommand();

void BuildProgramGroups(const Installer& installer, ProgmanConversation& progman);

// Writes "extension=program ^.extension" into WIN.INI [Extensions] for each
// [Extensions] line, keeping an existing entry unless the line's first
// field is "1".
void RegisterExtensions(const Installer& installer);
