/*
 * Draws the arrow beside the grid's current row and reports presses as row numbers. The grid sets
 * the row with setCurrentRow and answers RowPressed by moving its table; a press alone does not
 * move the arrow. The number of sections follows the model through countRows, which setModel
 * connects in place of the header's own slots.
 */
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
    // Keeps the header's default minimum from limiting the row height that the grid derives from
    // its font.
    setMinimumSectionSize(1);
    setSectionResizeMode(QHeaderView::Fixed);
}

void TDBGridIndicator::setCurrentRow(int row) {
    if (row == currentRow_)
        return;
    currentRow_ = row;
    // The arrow has to go from the old row as well as appear in the new one.
    viewport()->update();
}

QSize TDBGridIndicator::sizeHint() const {
    return {indicatorWidth, 0};
}

void TDBGridIndicator::setModel(QAbstractItemModel* model) {
    QHeaderView::setModel(model);
    if (!model)
        return;
    // Every row is alike (one height, none hidden or moved), so a row that comes or goes only
    // changes how many there are; the header's own handling walks every row of the table. Where
    // that handling stays connected, it has set the count before countRows looks.
    disconnect(model, SIGNAL(rowsInserted(QModelIndex, int, int)), this,
               SLOT(sectionsInserted(QModelIndex, int, int)));
    disconnect(model, SIGNAL(rowsRemoved(QModelIndex, int, int)), this,
               SLOT(_q_sectionsRemoved(QModelIndex, int, int)));
    connect(model, &QAbstractItemModel::rowsInserted, this, &TDBGridIndicator::countRows,
            Qt::UniqueConnection);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TDBGridIndicator::countRows,
            Qt::UniqueConnection);
}

void TDBGridIndicator::countRows() {
    // With 5 sections and 8 rows, sections 5 to 7 are added; with 8 sections and 5 rows, they are
    // laid out again as 0 to 4. Equal counts need nothing.
    const int rows = model()->rowCount(rootIndex());
    if (rows == 0)
        initializeSections();
    else if (rows > count())
        initializeSections(count(), rows - 1);
    else if (rows < count())
        initializeSections(0, rows - 1);
}

void TDBGridIndicator::paintEvent(QPaintEvent* event) {
    Guard([&] {
        QHeaderView::paintEvent(event);
        // After rows have gone, the stored row can lie past the end until the grid sets a new one.
        if (currentRow_ < 0 || currentRow_ >= count())
            return;
        const QRect section(0, sectionViewportPosition(currentRow_), viewport()->width(),
                            sectionSize(currentRow_));
        const QPoint centre = section.center();
        // A row 19 pixels high gives min(4, 8) = 4; a row 8 pixels high gives 3, which keeps the
        // arrow inside it.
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
