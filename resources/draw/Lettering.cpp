/*
 * Draws text, lines and arrowheads on a painter owned by the caller, testing the area of each
 * against the visible rectangle before painting it. Arrows are built up from smaller calls:
 * twoHeadedArrow adds a second head to arrow, which is a line and a head. The painter is kept by
 * reference, so it must outlive this object, and its font, pen and brush are left changed.
 */
#include "Lettering.h"

#include <QFontDatabase>
#include <QFontMetrics>

#include <stdexcept>

namespace {
constexpr int LetteringPixels = 11;
constexpr int HeadLength = 5;
constexpr int HeadHalfWidth = 3;

QFont letteringFont() {
    QFont font(LetteringFamily);
    font.setPixelSize(LetteringPixels);
    // Without antialiasing the lettering adds no in-between shades, which an exact palette lookup
    // would reject.
    font.setStyleStrategy(QFont::NoAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

// Where a run of `extent` pixels starts when `anchor` is its first pixel, its last, or its middle.
int placed(int anchor, int extent, bool atStart, bool atEnd) {
    if (atStart)
        return anchor;
    // The anchor is itself the last pixel: 10 pixels ending at 50 start at 41. Centred on 50, they
    // would start at 45.
    if (atEnd)
        return anchor - extent + 1;
    return anchor - extent / 2;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}
} // namespace

void requireLetteringFont() {
    if (!QFontDatabase::hasFamily(LetteringFamily))
        throw std::runtime_error(QStringLiteral("font family \"%1\" is not installed")
                                     .arg(LetteringFamily)
                                     .toStdString());
}

Lettering::Lettering(QPainter& painter, const QRect& visible)
    : painter_(painter)
    , visible_(visible)
    , font_(letteringFont()) {}

void Lettering::text(QPoint anchor, Qt::Alignment alignment, const QString& text) {
    const QFontMetrics metrics(font_);
    const int width = metrics.horizontalAdvance(text);
    const int height = metrics.height();
    const QRect box(
        placed(anchor.x(), width, alignment & Qt::AlignLeft, alignment & Qt::AlignRight),
        placed(anchor.y(), height, alignment & Qt::AlignTop, alignment & Qt::AlignBottom), width,
        height);
    requireVisible(box, text);

    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop, text);
}

void Lettering::arrow(QPoint from, QPoint to) {
    line(from, to);
    head(to, from);
}

void Lettering::twoHeadedArrow(QPoint from, QPoint to) {
    arrow(from, to);
    head(from, to);
}

void Lettering::line(QPoint from, QPoint to) {
    if (from.x() != to.x() && from.y() != to.y())
        throw std::runtime_error("lettering lines run across or down only");
    // Normalising lets a line that runs leftwards or upwards be checked like any other.
    requireVisible(QRect(from, to).normalized(), QStringLiteral("a line"));
    painter_.setPen(Qt::black);
    painter_.drawLine(from, to);
}

void Lettering::head(QPoint tip, QPoint towards) {
    // This is one pixel's step from the tip back along the line. For a tip at 10,20 and a line
    // from 40,20 it is 1,0, so across is 0,1, the base is 15,20 and the other corners are 15,23
    // and 15,17.
    const QPoint along(sign(towards.x() - tip.x()), sign(towards.y() - tip.y()));
    const QPoint across(along.y(), along.x());
    const QPoint base = tip + along * HeadLength;
    const QPolygon triangle{tip, base + across * HeadHalfWidth, base - across * HeadHalfWidth};
    requireVisible(triangle.boundingRect(), QStringLiteral("an arrowhead"));
    painter_.setPen(Qt::black);
    painter_.setBrush(Qt::black);
    painter_.drawPolygon(triangle);
}

void Lettering::requireVisible(const QRect& area, const QString& what) const {
    if (!visible_.contains(area))
        throw std::runtime_error(QStringLiteral("%1 at %2,%3 %4x%5 leaves the visible part")
                                     .arg(what)
                                     .arg(area.x())
                                     .arg(area.y())
                                     .arg(area.width())
                                     .arg(area.height())
                                     .toStdString());
}
