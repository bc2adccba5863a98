// Qt side of windows, for the platform's own .cpp files only.
#pragma once

#include "platform/win_types.h"

class QWidget;

// The widget that hosts a window (nullptr for a stale handle).
QWidget* WidgetOfWindow(HWND hwnd);
// The window a widget hosts, or 0.
HWND WindowOfWidget(const QWidget* widget);

// Makes the widget of a class's windows: controls that are adapters over Qt
// widgets register a factory for their class. `parent` is the parent window's
// widget (nullptr for a top-level window). The default host widget paints
// through WM_PAINT.
using WidgetFactory = QWidget* (*)(HWND hwnd, QWidget* parent);
bool SetClassWidgetFactory(const char* className, WidgetFactory factory);
// Windows made by a factory are native controls: input messages that came
// from a native event are handed back to the widget by DefWindowProc.
