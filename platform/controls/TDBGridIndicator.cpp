#include "TDBGridIndicator.h"

#include "forms/Guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

namespace {

constexpr int indicatorWidth = 12;

} // namespace

TDBGridIndicator::TDBGridIndicator(QWidget* parent)
    : QHeaderView(Qt::Vertical, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
}

void TDBGridIndicator::setCurrentRow(int row) {
    if (row == currentRow_)
        return;
    currentRow_ = row;
    viewport()->update();
}

QSize TDBGridIndicator::sizeHint() const {
    return {indicatorWidth, 0};
}

void TDBGridIndicator::paintEvent(QPaintEvent* event) {
    Guard([&] {
        QHeaderView::paintEvent(event);
        if (currentRow_ < 0 || currentRow_ >= count())
            return;
        const QRect section(0, sectionViewportPosition(currentRow_), viewport()->width(),
                            sectionSize(currentRow_));
        const QPoint centre = section.center();
        const int half = qMin(4, section.height() / 2 - 1);
        const QPolygon arrow({centre + QPoint(-half / 2, -half), centre + QPoint(-half / 2, half),
                              centre + QPoint(half / 2 + 1, 0)});
        QPainter painter(viewport());
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::WindowText));
        painter.drawPolygon(arrow);
    });
}

void TDBGridIndicator::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        if (event->button() != Qt::LeftButton)
            return;
        const int row = logicalIndexAt(event->position().toPoint());
        if (row >= 0)
            emit RowPressed(row);
    });
}
