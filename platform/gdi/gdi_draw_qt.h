// Shared drawing helpers that keep GDI's conventions (platform .cpp files only).
#pragma once

#include <QPolygon>
#include <QPainterPath>

#include "platform/gdi/dc_state_qt.h"
#include "platform/gdi/gdi_rop_qt.h"

// The colour to draw with so that the composition of the plan gives the
// raster operation's result for that pen or brush colour.
QColor RopColor(const RopPlan& plan, const QColor& color);
// A brush transformed the same way (solid colours and patterns).
QBrush RopBrush(const RopPlan& plan, const QBrush& brush);

// The pixel width of the DC's pen (at least 1), 0 for a null pen.
int DcPenWidth(const DcObject& dc);

// Draws the DC's pen along device points: a 1-pixel pen leaves out the last
// point of an open path, keeps its dash pattern running from segment to
// segment and, in OPAQUE mode, draws the gaps in the background colour.
// phase, when given, is where in the pattern to start; it is advanced.
void StrokeDevicePath(DcObject& dc, DcPainter& painter, const QPolygon& points, bool closed,
                      int* phase = nullptr);

// Fills an area with the DC's brush and raster operation.
void FillDevicePath(DcObject& dc, DcPainter& painter, const QPainterPath& path);

// Draws a raster operation over a device rectangle with an optional source
// image of the rectangle's size, already in the destination's colours.
BOOL TransferToDc(DcObject& dc, const QRect& dest, const QImage* source, DWORD rop);
