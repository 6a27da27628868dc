#pragma once

#include <QImage>

// The top-left corner of a sheet of labels, 355 x 159 pixels in black, white and light grey,
// with lettered arrows naming dimensions of a label definition.

// The main window's diagram: every dimension (its frame shows 325 x 157 of it).
QImage drawLabelSheetDiagram();
// The help pages' diagrams, one pair of dimensions each.
QImage drawMarginsDiagram();
QImage drawSizesDiagram();
QImage drawGapsDiagram();
QImage drawPerPageDiagram();
