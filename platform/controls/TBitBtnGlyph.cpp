/*
 * Cuts a strip of side-by-side images into a QIcon, with the corner pixel's colour masked out of
 * each image it uses.
 */
#include "TBitBtnGlyph.h"

#include <QBitmap>
#include <QColor>
#include <QImage>

namespace {

constexpr int maxGlyphs = 4;

QPixmap WithTransparentColour(const QPixmap& image, const QColor& colour) {
    QPixmap result = image;
    result.setMask(image.createMaskFromColor(colour, Qt::MaskInColor));
    return result;
}

} // namespace

int GlyphCountOf(const QPixmap& strip) {
    // The null test comes first because a null pixmap has height 0, which the remainder would
    // divide by.
    if (strip.isNull() || strip.width() % strip.height() != 0)
        return 1;
    // A 96 by 16 strip gives 4, not 6.
    return qBound(1, strip.width() / strip.height(), maxGlyphs);
}

QSize GlyphImageSize(const QPixmap& strip, int numGlyphs) {
    return {strip.width() / qBound(1, numGlyphs, maxGlyphs), strip.height()};
}

QIcon GlyphIcon(const QPixmap& strip, int numGlyphs) {
    if (strip.isNull())
        return {};
    const QSize size = GlyphImageSize(strip, numGlyphs);
    // Read once from the whole strip, so the disabled image uses the first image's corner too.
    const QColor transparent = strip.toImage().pixelColor(0, strip.height() - 1);
    auto image = [&](int index) {
        return WithTransparentColour(strip.copy(QRect(QPoint(index * size.width(), 0), size)),
                                     transparent);
    };
    QIcon icon;
    icon.addPixmap(image(0), QIcon::Normal);
    if (strip.width() >= 2 * size.width())
        icon.addPixmap(image(1), QIcon::Disabled);
    return icon;
}
