#include "TDBGridIndicator.h"

#include "runtime/Guard.h"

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

void TDBGridIndicator::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    QHeaderView::paintSection(painter, rect, logicalIndex);
    if (logicalIndex != currentRow_)
        return;
    const QPoint centre = rect.center();
    const int half = qMin(4, rect.height() / 2 - 1);
    const QPolygon arrow({centre + QPoint(-half / 2, -half), centre + QPoint(-half / 2, half),
                          centre + QPoint(half / 2 + 1, 0)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(palette().color(QPalette::WindowText));
    painter->drawPolygon(arrow);
    painter->restore();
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
