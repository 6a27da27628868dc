#pragma once

#include <QImage>
#include <QList>
#include <QRgb>

// Colours the pictures are drawn in.
namespace Colour {
constexpr QRgb Transparent = qRgba(0, 0, 0, 0);
constexpr QRgb Black = qRgb(0, 0, 0);
constexpr QRgb White = qRgb(255, 255, 255);
constexpr QRgb Silver = qRgb(192, 192, 192);
constexpr QRgb Grey = qRgb(128, 128, 128);
constexpr QRgb Olive = qRgb(128, 128, 0);
constexpr QRgb Maroon = qRgb(128, 0, 0);
constexpr QRgb Red = qRgb(255, 0, 0);
constexpr QRgb Green = qRgb(0, 128, 0);
constexpr QRgb Lime = qRgb(0, 255, 0);
constexpr QRgb Navy = qRgb(0, 0, 128);
constexpr QRgb Blue = qRgb(0, 0, 255);
constexpr QRgb Teal = qRgb(0, 128, 128);
constexpr QRgb Aqua = qRgb(0, 255, 255);
constexpr QRgb Yellow = qRgb(255, 255, 0);
constexpr QRgb Purple = qRgb(128, 0, 128);
} // namespace Colour

// An RGB canvas of the given size, filled with one colour, for a QPainter to draw on.
QImage canvas(int width, int height, QRgb background);

// The painting stored with an indexed palette: the colours of `palette`, padded with black to
// `paletteSize` entries. Throws std::runtime_error when the painting holds a colour that is not
// in the palette, so that a stray shade of anti-aliasing cannot slip into a picture.
QImage toIndexed(const QImage& painting, const QList<QRgb>& palette, int paletteSize);
