/*
 * Creates a hidden top-level window, registering its class with the given procedure only when
 * GetClassInfo does not already know the class.
 */
#include "platform/dde/hidden_window.h"

#include "platform/user/window.h"

HWND CreateHiddenWindow(const char* class_name, WNDPROC procedure, const char* title) {
  WNDCLASS known;
  if (!GetClassInfo(0, class_name, &known)) {
    WNDCLASS wc;
    wc.lpfnWndProc = procedure;
    wc.lpszClassName = class_name;
    RegisterClass(&wc);
  }
  return CreateWindow(class_name, title, 0, 0, 0, 0, 0, 0, 0, 0, nullptr);
}
