/*
 * Draws four diagrams of the same label sheet, which differ in the dimensions lettered on them and
 * in the part taken as visible. drawDiagram paints the sheet first, then the arrows and captions
 * through a Lettering given the visible rectangle, and finally passes the image to toIndexed with
 * black, white and silver. The sheet constants place the labels and many arrow ends, but other
 * coordinates are plain numbers, so a changed margin or label size means checking those by eye.
 */
#include "Diagrams.h"

#include "IndexedImage.h"
#include "Lettering.h"

#include <QPainter>

#include <initializer_list>

namespace {
constexpr int DiagramWidth = 355;
constexpr int DiagramHeight = 159;

// Where the labels stand on the sheet.
constexpr int SideMargin = 80;
constexpr int TopMargin = 30;
constexpr int LabelWidth = 170;
constexpr int LabelHeight = 76;
constexpr int Gap = 20;
constexpr int CornerRadius = 6;

// The last pixel column and row of the first label: 80 + 170 - 1 = 249 and 30 + 76 - 1 = 105.
constexpr int FirstLabelRight = SideMargin + LabelWidth - 1;
constexpr int FirstLabelBottom = TopMargin + LabelHeight - 1;

enum class Dimension {
    TopMargin,
    SideMargin,
    Width,
    Height,
    HorizontalGap,
    VerticalGap,
    NumberAcross,
    NumberDown
};

void drawSheet(QPainter& painter) {
    painter.setPen(Qt::black);
    painter.setBrush(Qt::white);
    // Labels start at x 80 and 270 and at y 30 and 126; the second column and row run past the
    // image's edge and are cut off. The pen adds a pixel at the right and bottom, hence the sizes
    // less one.
    for (int y = TopMargin; y < DiagramHeight; y += LabelHeight + Gap)
        for (int x = SideMargin; x < DiagramWidth; x += LabelWidth + Gap)
            painter.drawRoundedRect(QRect(x, y, LabelWidth - 1, LabelHeight - 1), CornerRadius,
                                    CornerRadius);
    // With a brush still set, the frame would paint over the labels.
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(0, 0, DiagramWidth - 1, DiagramHeight - 1);
}

void drawDimension(Lettering& lettering, Dimension dimension, const QRect& visible) {
    // These two positions follow the visible part: 325 x 157 gives right 324 and bottom 156, hence
    // downX 316 and acrossY 151.
    const int downX = visible.right() - 8;
    const int acrossY = visible.bottom() - 5;
    switch (dimension) {
    case Dimension::TopMargin:
        lettering.twoHeadedArrow({40, 1}, {40, TopMargin - 1});
        lettering.text({46, TopMargin / 2}, Qt::AlignLeft | Qt::AlignVCenter, "Top Margin");
        break;
    case Dimension::SideMargin:
        lettering.twoHeadedArrow({1, 68}, {SideMargin - 1, 68});
        lettering.text({SideMargin / 2, 65}, Qt::AlignHCenter | Qt::AlignBottom, "Side Margin");
        break;
    case Dimension::Width:
        // Runs from 81 to 248, just inside the label's outline.
        lettering.twoHeadedArrow({SideMargin + 1, 50}, {FirstLabelRight - 1, 50});
        lettering.text({SideMargin + LabelWidth / 2, 47}, Qt::AlignHCenter | Qt::AlignBottom,
                       "Width");
        break;
    case Dimension::Height:
        lettering.twoHeadedArrow({110, TopMargin + 1}, {110, FirstLabelBottom - 1});
        lettering.text({116, 78}, Qt::AlignLeft | Qt::AlignVCenter, "Height");
        break;
    case Dimension::HorizontalGap:
        // Spans the 20 columns between two labels, 250 to 269; the caption ends to the left of
        // them, inside the first label.
        lettering.twoHeadedArrow({FirstLabelRight + 1, 92}, {FirstLabelRight + Gap, 92});
        lettering.text({FirstLabelRight - 5, 92}, Qt::AlignRight | Qt::AlignVCenter,
                       "Horizontal Gap");
        break;
    case Dimension::VerticalGap:
        // Covers rows 106 to 125; the next label starts at 126.
        lettering.twoHeadedArrow({165, FirstLabelBottom + 1}, {165, FirstLabelBottom + Gap});
        lettering.text({172, FirstLabelBottom + Gap / 2 + 1}, Qt::AlignLeft | Qt::AlignVCenter,
                       "Vertical Gap");
        break;
    case Dimension::NumberAcross:
        // Stops 16 pixels short of the column used by the Number Down arrow, so the two do not
        // cross.
        lettering.arrow({8, acrossY}, {downX - 16, acrossY});
        lettering.text({SideMargin + 10, acrossY - 3}, Qt::AlignLeft | Qt::AlignBottom,
                       "Number Across");
        break;
    case Dimension::NumberDown:
        lettering.arrow({downX, 4}, {downX, acrossY});
        lettering.text({downX - 6, TopMargin / 2}, Qt::AlignRight | Qt::AlignVCenter,
                       "Number Down");
        break;
    }
}

// The sheet with the given dimensions lettered inside the part that a frame of
// visibleWidth x visibleHeight shows.
QImage drawDiagram(int visibleWidth, int visibleHeight,
                   std::initializer_list<Dimension> dimensions) {
    QImage image = canvas(DiagramWidth, DiagramHeight, Colour::Silver);
    {
        // The inner block ends the painter before the image is converted. Lettering is declared
        // after the painter it was given, so it is destroyed first.
        QPainter painter(&image);
        drawSheet(painter);
        const QRect visible(1, 1, visibleWidth - 1, visibleHeight - 1);
        Lettering lettering(painter, visible);
        for (const Dimension dimension : dimensions)
            drawDimension(lettering, dimension, visible);
    }
    return toIndexed(image, {Colour::Black, Colour::White, Colour::Silver}, 256);
}
} // namespace

QImage drawLabelSheetDiagram() {
    return drawDiagram(325, 157,
                       {Dimension::TopMargin, Dimension::SideMargin, Dimension::Width,
                        Dimension::Height, Dimension::HorizontalGap, Dimension::VerticalGap,
                        Dimension::NumberAcross, Dimension::NumberDown});
}

QImage drawMarginsDiagram() {
    return drawDiagram(345, 145, {Dimension::TopMargin, Dimension::SideMargin});
}

QImage drawSizesDiagram() {
    return drawDiagram(345, 145, {Dimension::Width, Dimension::Height});
}

QImage drawGapsDiagram() {
    return drawDiagram(345, 141, {Dimension::HorizontalGap, Dimension::VerticalGap});
}

// With 345 x 153 visible, the arrows stand at downX 336 and acrossY 147.
QImage drawPerPageDiagram() {
    return drawDiagram(345, 153, {Dimension::NumberAcross, Dimension::NumberDown});
}
