// The routines the runtime hands to this library when it loads it: the only
// way the controls reach the window system. The runtime keeps its own copy
// of this layout (the library links nothing of the runtime); the version
// says which layout a library was built for, and the runtime refuses a
// library of another version.
#pragma once

#include <cstdint>

namespace ctlset {

inline constexpr std::uint32_t kHostVersion = 1;

using Window = std::uint16_t;
using Handle = std::uint16_t;
using WindowProc = std::intptr_t (*)(Window, unsigned, std::uintptr_t, std::intptr_t);

struct Rect {
  std::int32_t left, top, right, bottom;
};
struct Paint {
  Handle dc;
  std::int32_t erase;
  Rect update;
};
struct Size {
  std::int32_t cx, cy;
};

struct ControlHost {
  std::uint32_t version;
  std::uint32_t size;  // of this record, in bytes
  // Classes and windows.
  int (*register_class)(const char* name, WindowProc proc, int extra_bytes);
  int (*unregister_class)(const char* name);
  Window (*create_window)(const char* class_name, const char* text, std::uint32_t style, int x, int y, int width,
                          int height, Window parent, int id);
  int (*destroy_window)(Window window);
  std::intptr_t (*send_message)(Window window, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
  int (*post_message)(Window window, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
  std::intptr_t (*def_window_proc)(Window window, unsigned msg, std::uintptr_t wparam, std::intptr_t lparam);
  // Window words, relations, placement.
  std::uint16_t (*get_window_word)(Window window, int offset);
  std::uint16_t (*set_window_word)(Window window, int offset, std::uint16_t value);
  Window (*get_parent)(Window window);
  int (*get_id)(Window window);
  void (*get_client_rect)(Window window, Rect* rect);
  int (*move_window)(Window window, int x, int y, int width, int height, int repaint);
  int (*invalidate)(Window window);
  int (*enable_window)(Window window, int enable);
  int (*system_metric)(int index);
  // Timers and time.
  unsigned (*set_timer)(Window window, unsigned id, unsigned milliseconds);
  int (*kill_timer)(Window window, unsigned id);
  std::uint32_t (*tick_count)();
  // Painting.
  Handle (*begin_paint)(Window window, Paint* paint);
  void (*end_paint)(Window window, const Paint* paint);
  Handle (*get_dc)(Window window);
  int (*release_dc)(Window window, Handle dc);
  int (*fill_rect)(Handle dc, const Rect* rect, Handle brush);
  Handle (*select_object)(Handle dc, Handle object);
  std::uint32_t (*set_text_color)(Handle dc, std::uint32_t color);
  int (*set_bk_mode)(Handle dc, int mode);
  int (*draw_text)(Handle dc, const char* text, int length, Rect* rect, unsigned format);
  int (*text_extent)(Handle dc, const char* text, int length, Size* size);
  Handle (*create_pen)(int style, int width, std::uint32_t color);
  int (*delete_object)(Handle object);
  void (*move_to)(Handle dc, int x, int y);
  int (*line_to)(Handle dc, int x, int y);
};

}  // namespace ctlset

// The library's entry points, looked up by name when it is loaded and
// before it is unloaded: the table version it was built for, then its
// initialisation with the table.
extern "C" std::uint32_t MvnCustomControlsVersion();
extern "C" int MvnCustomControlsInit(const ctlset::ControlHost* host);
extern "C" void MvnCustomControlsExit();
