#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

// A glyph strip holds up to four images of equal width side by side: enabled, disabled, pressed
// and down. The colour of the strip's bottom-left pixel is transparent in all of them.

// The number of square images the strip holds (1 when its width is no multiple of its height).
int GlyphCountOf(const QPixmap& strip);

// The size of one image of the strip.
QSize GlyphImageSize(const QPixmap& strip, int numGlyphs);

// The enabled image, and the disabled one when the strip has a second image; a null icon for a
// null strip.
QIcon GlyphIcon(const QPixmap& strip, int numGlyphs);
