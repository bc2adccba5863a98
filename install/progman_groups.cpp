/*
 * Turns the script's [progman.groups] section into Program Manager commands. Each listed group is
 * deleted, created again and filled with the selected items of the section that bears its name.
 * The groups are then shown or made active, [Extensions] is written to WIN.INI, and Program
 * Manager is told to exit. Each group needs its own successful Connect. The progress dialog stays
 * open over the whole run and the bar moves one step per group line.
 */
#include "install/progman_groups.h"

#include "install/install_texts.h"
#include "install/progress_dialog.h"
#include "platform/kernel/profile.h"

namespace {

// Decimal digits at the start of a field; 0 without any.
int LeadingNumber(const std::string& text) {
  // Stops taking digits once the value passes 3276, so the result stays below 32770: "12x" gives
  // 12, and "99999" gives 9999 because the fifth digit is refused.
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9' || value > 3276) break;
    value = value * 10 + (c - '0');
  }
  return value;
}

void AddItems(const Installer& installer, const std::string& group, ProgmanConversation& progman) {
  const ScriptImage& script = installer.script;
  // A group's items are the lines of the section named exactly like the group.
  for (std::size_t line = FindSection(script, group); line != kNoLine; line = NextLine(script, line)) {
    const std::string option = GetField(script, line, 1).value_or("");
    // An option field that is absent, empty, longer than one character or not selected drops the
    // item.
    if (option.size() != 1 || !OptionDigitSelected(installer, option[0])) continue;
    const std::string command = ExpandPathSpec(script, installer.paths, GetField(script, line, 3).value_or(""));
    const auto icon_spec = GetField(script, line, 4);
    // An absent icon field leaves the icon empty in the command; a present one, even an empty one,
    // is expanded.
    const std::string icon = icon_spec ? ExpandPathSpec(script, installer.paths, *icon_spec) : std::string();
    // A missing or non-numeric index field gives icon index 0.
    const int index = LeadingNumber(GetField(script, line, 5).value_or(""));
    const std::string title = GetField(script, line, 2).value_or("");
    SetProgressLine(kProgressLine3, title);
    progman.Execute(AddItemCommand(command, title, icon, index));
  }
}

}  // namespace

// Names go in as they stand; FirstBrokenCommandText is what reports group names holding brackets,
// parentheses, commas or quotes.
std::string DeleteGroupCommand(const std::string& group) { return "[deletegroup(" + group + ")]"; }
std::string CreateGroupCommand(const std::string& group) { return "[creategroup(" + group + ")]"; }
std::string ShowGroupCommand(const std::string& group) { return "[showgroup(" + group + ",2)]"; }
std::string ExitProgmanCommand() { return "[exitprogman(1)]"; }

std::string AddItemCommand(const std::string& command, const std::string& title, const std::string& icon,
                           int icon_index) {
  // Only the title is quoted, which is why titles may hold commas and parentheses; ("C:\a.exe",
  // "Demo", "", 0) gives [additem(C:\a.exe,"Demo",,0)].
  return "[additem(" + command + ",\"" + title + "\"," + icon + "," + std::to_string(icon_index) + ")]";
}

void BuildProgramGroups(const Installer& installer, ProgmanConversation& progman) {
  const ScriptImage& script = installer.script;
  const std::size_t first = FindSection(script, "progman.groups");
  if (first == kNoLine) return;
  OpenProgress(installer.main_window);
  SetProgressLine(kProgressLine1, kTextBuildingGroups);
  // One bar step per group line, matched by AdvanceProgress(1) below even when Connect fails.
  SetProgressRange(CountLines(script, first));
  for (std::size_t line = first; line != kNoLine; line = NextLine(script, line)) {
    const std::string group = GetField(script, line, 1).value_or("");
    SetProgressLine(kProgressLine2, group);
    // Deleting first makes a second run give the same groups, not doubled items.
    if (progman.Connect()) {
      progman.Execute(DeleteGroupCommand(group));
      progman.Execute(CreateGroupCommand(group));
      AddItems(installer, group, progman);
    }
    AdvanceProgress(1);
  }
  // With the lines "\"Demo Apps\"," and "Tools", both groups are shown here. Only Demo Apps, whose
  // second field is present though empty, is created again below.
  for (std::size_t line = first; line != kNoLine; line = NextLine(script, line))
    if (GetField(script, line, 2).value_or("").empty())
      progman.Execute(ShowGroupCommand(GetField(script, line, 1).value_or("")));
  // The first group with a second field (an empty one too) ends up active.
  for (std::size_t line = first; line != kNoLine; line = NextLine(script, line)) {
    if (GetField(script, line, 2)) {
      progman.Execute(CreateGroupCommand(GetField(script, line, 1).value_or("")));
      break;
    }
  }
  // The extensions go into WIN.INI before Program Manager is let go, so that
  // the stand-in sees them when it ends (it makes them file types).
  RegisterExtensions(installer);
  progman.Exit();
  // Pairs with the OpenProgress above; the early return for a missing section needs no close
  // because nothing was opened.
  CloseProgress();
}

void RegisterExtensions(const Installer& installer) {
  const ScriptImage& script = installer.script;
  // Lines run in order, so a later unforced line for an extension sees the entry an earlier line
  // wrote and is skipped.
  for (std::size_t line = FindSection(script, "Extensions"); line != kNoLine; line = NextLine(script, line)) {
    const std::string extension = GetField(script, line, 2).value_or("");
    if (GetField(script, line, 1).value_or("") != "1") {
      char existing[255];
      // GetProfileString returns the length it copied, so only a missing or empty entry gets
      // written here.
      if (GetProfileString("Extensions", extension.c_str(), "", existing, sizeof existing) > 0) continue;
    }
    const std::string program = ExpandPathSpec(script, installer.paths, GetField(script, line, 3).value_or(""));
    // With extension "mva" and program C:\lib\MvnRun the value is "C:\lib\MvnRun ^.mva".
    WriteProfileString("Extensions", extension.c_str(), (program + " ^." + extension).c_str());
  }
}
