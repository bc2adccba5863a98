// Program Manager groups as the user's freedesktop menu: a group is a menu
// (a merge file under $XDG_CONFIG_HOME/menus/applications-merged and a
// directory entry under $XDG_DATA_HOME/desktop-directories) and each item a
// desktop entry under $XDG_DATA_HOME/applications that the menu takes in by
// the group's own category.
//
// Files are named by the group: "morvane-<name>-<hash>" with the name
// reduced to lower-case letters, digits and single dashes and the hash of
// the name as given, so that every group has its own names; an item's
// entry adds "--" and its title likewise. Deleting a group removes exactly
// the files its creation and its items wrote. An item's icon (from an
// application file, ICO or BMP file) becomes a PNG named like its entry.
#pragma once

#include <string>
#include <string_view>

namespace mvn {

struct MenuPlaces {
  std::string applications;  // desktop entries
  std::string directories;   // directory entries
  std::string merged_menus;  // menu merge files
  std::string icons;         // 32 x 32 icons of the icon theme
};

// The places of the user running us, from XDG_DATA_HOME and
// XDG_CONFIG_HOME (or their defaults below HOME).
MenuPlaces UserMenuPlaces();

// The base of a group's file names.
std::string MenuGroupId(std::string_view group);

// The item of an additem command: the command line and icon file are DOS
// names (Windows-1252, as the title and group names are).
struct MenuItem {
  std::string command;
  std::string title;
  std::string icon;
  int icon_index = 0;
};

// The Exec value (as the desktop entry holds it, escaped) that runs an
// item's command: an application file (.mva) through MvnRun, MvnRun itself
// with its arguments, anything else opened with xdg-open; DOS names become
// host paths. Empty when the command names nothing.
std::string ExecLine(std::string_view command, const std::string& mvnrun);

// Each returns false when a file cannot be written or removed.
bool CreateMenuGroup(const MenuPlaces& places, std::string_view group);
bool DeleteMenuGroup(const MenuPlaces& places, std::string_view group);
bool AddMenuItem(const MenuPlaces& places, std::string_view group, const MenuItem& item,
                 const std::string& mvnrun);

}  // namespace mvn
