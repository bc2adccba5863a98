// Text drawing shared by TextOut, ExtTextOut and DrawText (platform .cpp only).
#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_state_qt.h"

// Windows-1252 bytes as a Qt string.
QString QStringFrom1252(const char* text, int length);

// The DC's font at the device's size (monochrome surfaces draw it without
// antialiasing).
QFont DcQFont(const DcObject& dc);

// Draws one line with its cell's top-left corner at a device point: the cell
// is filled with the background colour first in OPAQUE mode; advances, when
// given, place each character (device pixels); underline, when not -1, is
// the index of a character to underline (a menu-style prefix).
void DrawTextCell(DcObject& dc, DcPainter& painter, QPoint topLeft, const QString& text,
                  const std::vector<int>* advances, int underline);

// The width of a line in device pixels, with the DC's character extra.
int DcTextWidth(const DcObject& dc, const QFont& font, const QString& text);
