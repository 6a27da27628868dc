#pragma once

#include <QImage>

// Icons of 32 x 32 pixels in 16 colours, one of them transparent.

// The program's icon: a strip of three blank labels on a grey, sprocket-holed backing.
QImage drawProgramIcon();
// The about box's icon: a sheet of labels over a fanned stack of pages.
QImage drawAboutIcon();
