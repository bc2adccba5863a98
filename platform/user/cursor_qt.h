// Predefined cursors as Qt cursor shapes, for the window host.
#pragma once

#include <QWidget>

#include "platform/win_types.h"

// Gives the widget the shape of a class cursor; 0 leaves the widget's own.
void ApplyClassCursor(QWidget* widget, HCURSOR cursor);
