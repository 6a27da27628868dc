#pragma once

#include <QFont>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>

// Family of the diagrams' lettering; a substitute would shift every text, so drawing insists on it.
inline const QString LetteringFamily = QStringLiteral("Liberation Sans");

// Throws std::runtime_error when the lettering family is not installed.
void requireLetteringFont();

// Draws the black lettering and arrows of a diagram, and refuses (std::runtime_error) any that
// would fall outside the part of the picture its frame shows.
class Lettering {
public:
    Lettering(QPainter& painter, const QRect& visible);

    // Text placed by `alignment` around `anchor`: AlignLeft puts the anchor at the text's left,
    // AlignRight at its right, AlignTop at its top, AlignBottom at its bottom; else centred.
    void text(QPoint anchor, Qt::Alignment alignment, const QString& text);
    // A straight horizontal or vertical line with a head at `to`.
    void arrow(QPoint from, QPoint to);
    // The same with heads at both ends.
    void twoHeadedArrow(QPoint from, QPoint to);
    // A plain line.
    void line(QPoint from, QPoint to);

private:
    void head(QPoint tip, QPoint towards);
    void requireVisible(const QRect& area, const QString& what) const;

    QPainter& painter_;
    QRect visible_;
    QFont font_;
};
