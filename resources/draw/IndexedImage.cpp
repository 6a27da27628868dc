/*
 * Makes blank 32-bit canvases and turns finished paintings into 8-bit indexed images by exact
 * colour lookup, without matching to a nearest colour.
 */
#include "IndexedImage.h"

#include <QHash>

#include <stdexcept>

QImage canvas(int width, int height, QRgb background) {
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(background);
    return image;
}

QImage toIndexed(const QImage& painting, const QList<QRgb>& palette, int paletteSize) {
    QHash<QRgb, int> indexOf;
    // Going backwards makes the lowest index win when a colour is listed twice, since insert
    // replaces the earlier value.
    for (int i = palette.size() - 1; i >= 0; --i)
        indexOf.insert(palette[i], i);

    QImage indexed(painting.size(), QImage::Format_Indexed8);
    QList<QRgb> table = palette;
    table.resize(paletteSize, Colour::Black);
    indexed.setColorTable(table);

    const QImage source = painting.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const QRgb colour = source.pixel(x, y);
            // A fully transparent pixel is looked up as Transparent whatever its red, green and
            // blue hold; a partly transparent one keeps its alpha and must be listed as such.
            const auto found =
                indexOf.constFind(qAlpha(colour) == 0 ? Colour::Transparent : colour);
            if (found == indexOf.cend())
                throw std::runtime_error(QStringLiteral("colour #%1 at %2,%3 is not in the palette")
                                             .arg(colour, 8, 16, QLatin1Char('0'))
                                             .arg(x)
                                             .arg(y)
                                             .toStdString());
            indexed.setPixel(x, y, uint(*found));
        }
    }
    return indexed;
}
