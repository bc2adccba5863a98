/*
 * Keeps one maker per Form item type in a function-local static map, filled by RegisterFormTool
 * and read by FormToolOfType.
 */
#include "tools/framework/form_tools.h"

#include <map>

namespace mvn {
namespace {

std::map<int, FormToolMaker>& Makers() {
  static std::map<int, FormToolMaker> makers;
  return makers;
}

}  // namespace

// A second registration for the same type replaces the first.
void RegisterFormTool(int item_type, FormToolMaker maker) { Makers()[item_type] = maker; }

const FormToolMaker* FormToolOfType(int item_type) {
  const auto found = Makers().find(item_type);
  return found == Makers().end() ? nullptr : &found->second;
}

}  // namespace mvn
