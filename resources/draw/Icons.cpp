/*
 * Paints two 32 x 32 icons with QPainter and stores them as indexed images of sixteen colours.
 * Each drawing function fills a transparent canvas inside an inner block, so the painter is
 * finished before toIcon reads the image. Antialiasing stays off, because the conversion throws on
 * any colour that IconPalette does not hold.
 */
#include "Icons.h"

#include "IndexedImage.h"

#include <QPainter>
#include <QTransform>

namespace {
constexpr int IconSize = 32;

// The classic sixteen colours, with transparency in place of fuchsia.
const QList<QRgb> IconPalette{Colour::Transparent, Colour::Black,  Colour::White,  Colour::Silver,
                              Colour::Grey,        Colour::Maroon, Colour::Red,    Colour::Green,
                              Colour::Lime,        Colour::Navy,   Colour::Blue,   Colour::Teal,
                              Colour::Aqua,        Colour::Olive,  Colour::Yellow, Colour::Purple};

QImage toIcon(const QImage& painting) {
    return toIndexed(painting, IconPalette, IconPalette.size());
}

// A white label with an outline whose corner pixels are left out, so that it looks rounded.
void drawLabel(QPainter& painter, const QRect& label, QRgb outline) {
    // The fill stays one pixel inside the outline, so neither it nor the lines touch the four
    // corner pixels, which keep the backing's colour.
    painter.fillRect(label.adjusted(1, 1, -1, -1), QColor(Colour::White));
    painter.setPen(QColor(outline));
    painter.drawLine(label.left() + 1, label.top(), label.right() - 1, label.top());
    painter.drawLine(label.left() + 1, label.bottom(), label.right() - 1, label.bottom());
    painter.drawLine(label.left(), label.top() + 1, label.left(), label.bottom() - 1);
    painter.drawLine(label.right(), label.top() + 1, label.right(), label.bottom() - 1);
}
} // namespace

QImage drawProgramIcon() {
    QImage image = canvas(IconSize, IconSize, Colour::Transparent);
    {
        QPainter painter(&image);
        painter.setPen(QColor(Colour::Grey));
        painter.setBrush(QColor(Colour::Silver));
        // A one-pixel pen adds a pixel to the width and the height, so this covers columns 2 to 29
        // and rows 0 to 31.
        painter.drawRect(2, 0, 27, IconSize - 1);

        // Each hole is a white plus of 3 x 3 pixels; y takes 2, 7, 12, 17, 22 and 27, so the last
        // one ends on row 29.
        for (int y = 2; y < IconSize; y += 5)
            for (const int x : {4, 25}) {
                painter.fillRect(x, y + 1, 3, 1, QColor(Colour::White));
                painter.fillRect(x + 1, y, 1, 3, QColor(Colour::White));
            }

        for (const int y : {1, 11, 21})
            drawLabel(painter, QRect(9, y, 14, 9), Colour::Black);
    }
    return toIcon(image);
}

QImage drawAboutIcon() {
    QImage image = canvas(IconSize, IconSize, Colour::Transparent);
    {
        QPainter painter(&image);
        const QRect page(14, 7, 17, 23);
        const QPointF hinge = page.bottomLeft() + QPoint(1, -1);

        // The pages behind, fanned out from a common bottom-left corner.
        painter.setPen(QColor(Colour::Grey));
        painter.setBrush(QColor(Colour::White));
        for (const qreal angle : {-26.0, -13.0}) {
            // The transform listed last applies first: the hinge moves to the origin, the page
            // turns anticlockwise, and the hinge moves back. The steeper page is drawn first, so
            // the other one overlaps it.
            const QTransform fan = QTransform()
                                       .translate(hinge.x(), hinge.y())
                                       .rotate(angle)
                                       .translate(-hinge.x(), -hinge.y());
            painter.drawPolygon(fan.map(QPolygon(page)));
        }

        // The sheet of labels in front.
        painter.setPen(QColor(Colour::Black));
        painter.setBrush(QColor(Colour::Silver));
        painter.drawRect(page.adjusted(0, 0, -1, -1));
        // With the page at 14,7 and 17 x 23 in size, y takes 9, 14, 19 and 24 and x takes 16 and
        // 23, which gives eight labels inside the border.
        for (int y = page.top() + 2; y + 4 < page.bottom(); y += 5)
            for (int x = page.left() + 2; x + 6 < page.right(); x += 7)
                drawLabel(painter, QRect(x, y, 6, 4), Colour::Grey);
    }
    return toIcon(image);
}
