#include "Glyphs.h"

#include "IndexedImage.h"
#include "Lettering.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace {
constexpr int FaceSize = 18;
constexpr QRgb Key = Colour::Olive;
constexpr QRgb DarkGreen = qRgb(0, 96, 0);
constexpr QRgb BrightGreen = qRgb(32, 208, 32);
constexpr QRgb LightRed = qRgb(255, 72, 72);
constexpr QRgb Wood = qRgb(176, 112, 48);
constexpr QRgb DarkWood = qRgb(96, 48, 0);
constexpr QRgb Brass = Colour::Yellow;
constexpr QRgb Daylight = qRgb(255, 255, 176);

const QList<QRgb> GlyphPalette{
    Key,          Colour::Black, Colour::White,  Colour::Grey, Colour::Silver,
    DarkGreen,    BrightGreen,   Colour::Maroon, LightRed,     Colour::Navy,
    Colour::Blue, Wood,          DarkWood,       Brass,        Daylight};

bool isShape(const QImage& face, int x, int y) {
    return face.rect().contains(x, y) && face.pixel(x, y) != Key;
}

// Shape pixels that touch the olive around them.
bool isEdge(const QImage& face, int x, int y) {
    return isShape(face, x, y) && (!isShape(face, x - 1, y) || !isShape(face, x + 1, y) ||
                                   !isShape(face, x, y - 1) || !isShape(face, x, y + 1));
}

// Gives a one-colour shape a darker rim, so that it stands out on any button face.
void outlineShape(QImage& face, QRgb rim) {
    const QImage shape = face.copy();
    for (int y = 0; y < FaceSize; ++y)
        for (int x = 0; x < FaceSize; ++x)
            if (isEdge(shape, x, y))
                face.setPixel(x, y, rim);
}

bool isDark(const QImage& face, int x, int y) {
    return isShape(face, x, y) && qGray(face.pixel(x, y)) < 96;
}

// The disabled look: the dark lines of the enabled face in grey, over a white copy one pixel
// down and to the right, as if etched into the button.
QImage disabledFace(const QImage& enabled) {
    QImage face = canvas(FaceSize, FaceSize, Key);
    for (int y = 0; y < FaceSize; ++y)
        for (int x = 0; x < FaceSize; ++x)
            if (isDark(enabled, x, y) && x + 1 < FaceSize && y + 1 < FaceSize)
                face.setPixel(x + 1, y + 1, Colour::White);
    for (int y = 0; y < FaceSize; ++y)
        for (int x = 0; x < FaceSize; ++x)
            if (isDark(enabled, x, y))
                face.setPixel(x, y, Colour::Grey);
    return face;
}

template <typename Paint> QImage glyph(Paint paintFace) {
    QImage enabled = canvas(FaceSize, FaceSize, Key);
    paintFace(enabled);

    QImage pair = canvas(2 * FaceSize, FaceSize, Key);
    QPainter painter(&pair);
    painter.drawImage(0, 0, enabled);
    painter.drawImage(FaceSize, 0, disabledFace(enabled));
    painter.end();
    return toIndexed(pair, GlyphPalette, 256);
}

void fillPolygon(QImage& face, const QPolygon& polygon, QRgb fill) {
    QPainter painter(&face);
    painter.setPen(QColor(fill));
    painter.setBrush(QColor(fill));
    painter.drawPolygon(polygon);
}

void paintTick(QImage& face, const QPolygon& tick) {
    fillPolygon(face, tick, BrightGreen);
    outlineShape(face, DarkGreen);
}
} // namespace

QImage drawSaveGlyph() {
    return glyph([](QImage& face) {
        paintTick(face, {{{1, 9}, {4, 6}, {7, 9}, {14, 2}, {17, 5}, {7, 15}}});
    });
}

QImage drawOkGlyph() {
    return glyph([](QImage& face) {
        paintTick(face, {{{2, 10}, {4, 8}, {7, 11}, {14, 4}, {16, 6}, {7, 15}}});
    });
}

QImage drawCancelGlyph() {
    return glyph([](QImage& face) {
        fillPolygon(face, {{{3, 5}, {5, 3}, {14, 12}, {12, 14}}}, LightRed);
        fillPolygon(face, {{{12, 3}, {14, 5}, {5, 14}, {3, 12}}}, LightRed);
        outlineShape(face, Colour::Maroon);
    });
}

QImage drawHelpGlyph() {
    return glyph([](QImage& face) {
        QFont font(LetteringFamily);
        font.setPixelSize(19);
        font.setBold(true);
        font.setStyleStrategy(QFont::NoAntialias);
        QPainter painter(&face);
        painter.setFont(font);
        painter.setPen(QColor(Colour::Navy));
        painter.drawText(face.rect(), Qt::AlignCenter, QStringLiteral("?"));
    });
}

QImage drawExitGlyph() {
    return glyph([](QImage& face) {
        QPainter painter(&face);
        // The doorway, with the light outside showing through.
        painter.setPen(QColor(Colour::Black));
        painter.setBrush(QColor(Daylight));
        painter.drawRect(7, 1, 9, 15);
        // The door, swung open towards the viewer on its left-hand hinges: its free edge is the
        // nearer one, so it looks taller.
        painter.setPen(QColor(DarkWood));
        painter.setBrush(QColor(Wood));
        painter.drawPolygon(QPolygon{{{7, 1}, {2, 0}, {2, 17}, {7, 16}}});
        painter.setPen(QColor(Brass));
        painter.drawLine(4, 8, 4, 9);
    });
}
