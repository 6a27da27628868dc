#pragma once

#include <QImage>

// Button glyphs: 36 x 18 pixels, 256 colours, the enabled face on the left and the disabled face
// on the right, each 18 x 18 on olive, the colour the button treats as transparent.

QImage drawSaveGlyph();   // a green tick
QImage drawExitGlyph();   // an open door
QImage drawCancelGlyph(); // a red cross
QImage drawHelpGlyph();   // a question mark
QImage drawOkGlyph();     // a green check mark
