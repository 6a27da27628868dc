/*
 * Shows a table through TDBGridModel and turns keys and clicks into moves of the table's current
 * record. moveTo positions the table and leaves the view alone; the selection and the arrow follow
 * in showCurrentRow when the model emits RowsChanged. ColumnsChanged likewise leads to
 * sizeColumns. The first paint uses the rows known so far, and a timer started by painting then
 * has the model count them all.
 */
#include "TDBGrid.h"

#include "TDBGridIndicator.h"
#include "TDBGridModel.h"
#include "data/TField.h"
#include "data/TTable.h"
#include "forms/Guard.h"
#include "runtime/Exceptions.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

// Characters a column is wide enough for: a text field's size, else a number's width.
int DisplayWidth(const TField& field) {
    // A text field of size 20 gives 20; a text field without a size is treated like a number and
    // gives 10.
    constexpr int numberWidth = 10;
    return field.DataType() == TFieldType::ftString && field.Size() > 0 ? field.Size()
                                                                        : numberWidth;
}

// The width of an average character: the lowercase alphabet's, which is what a column of text
// mostly holds (a font's own figure also weighs in capitals and symbols).
int AverageCharWidth(const QFontMetrics& metrics) {
    const QString alphabet = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // An alphabet 160 pixels wide gives 160 / 26 = 6.15, rounded to 6; the double keeps the
    // division from truncating before the rounding.
    return qRound(metrics.horizontalAdvance(alphabet) / double(alphabet.size()));
}

} // namespace

TDBGrid::TDBGrid(QWidget* parent)
    : QTableView(parent)
    , model_(new TDBGridModel(this))
    , indicator_(new TDBGridIndicator(this)) {
    // QTableView::setModel passes the model on to this header, which runs the indicator's own
    // setModel.
    setVerticalHeader(indicator_);
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    sizeRows();
    countTimer_.setSingleShot(true);
    // An interval of 0 fires when control is back in the event loop, so the paint that started the
    // timer is finished by then.
    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, Guarded([this] { model_->CountRows(); }));
    connect(model_, &TDBGridModel::ColumnsChanged, this, Guarded([this] { sizeColumns(); }));
    connect(model_, &TDBGridModel::RowsChanged, this, Guarded([this] { showCurrentRow(); }));
    // Thrown inside Guard so that a failed read is handled like an exception from the grid's other
    // work.
    connect(model_, &TDBGridModel::ReadFailed, this,
            [](const QString& message) { Guard([&] { throw EDatabaseError(message); }); });
    connect(indicator_, &TDBGridIndicator::RowPressed, this,
            [this](int row) { Guard([&] { moveTo(row); }); });
}

void TDBGrid::setDataSource(TDataSource* source) {
    model_->setDataSource(source);
}

TDataSource* TDBGrid::DataSource() const {
    return model_->DataSource();
}

void TDBGrid::setVisibleFields(const QStringList& names) {
    model_->setVisibleFields(names);
}

const QStringList& TDBGrid::VisibleFields() const {
    return model_->VisibleFields();
}

void TDBGrid::setTitleFont(const QFont& font) {
    horizontalHeader()->setFont(font);
    sizeColumns();
}

QFont TDBGrid::TitleFont() const {
    return horizontalHeader()->font();
}

void TDBGrid::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        // A key may move past the rows listed so far.
        model_->CountRows();
        const int row = model_->CurrentRow();
        switch (event->key()) {
        case Qt::Key_Up:
            moveTo(row - 1);
            break;
        case Qt::Key_Down:
            moveTo(row + 1);
            break;
        case Qt::Key_PageUp:
            // From row 3 with 10 rows to a page this asks for row -7, which moveTo turns into 0.
            moveTo(row - pageRows());
            break;
        case Qt::Key_PageDown:
            moveTo(row + pageRows());
            break;
        case Qt::Key_Home:
            moveTo(0);
            break;
        case Qt::Key_End:
            moveTo(model_->rowCount() - 1);
            break;
        case Qt::Key_Left:
            // Rows are selected whole, so the sideways keys scroll the view instead of moving
            // between cells.
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
            break;
        case Qt::Key_Right:
            horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            break;
        default:
            // An ignored key goes on to the parent widget, so a dialog can still act on it.
            event->ignore();
        }
    });
}

void TDBGrid::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        // QTableView's own handler is not called, as it would select the row itself, ahead of the
        // table. Below the last row or right of the last column the index is invalid and the press
        // does nothing.
        const QModelIndex index = indexAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index.isValid())
            moveTo(index.row());
    });
}

// A drag selects nothing and a double click does no more than its first press.
void TDBGrid::mouseMoveEvent(QMouseEvent* event) {
    Guard([&] { event->accept(); });
}

void TDBGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    Guard([&] { event->accept(); });
}

bool TDBGrid::event(QEvent* event) {
    // Another program may have changed the table while the user was in its window.
    if (event->type() == QEvent::WindowActivate && model_->Active())
        Guard([this] { model_->DataSet()->Refresh(); });
    return QTableView::event(event);
}

void TDBGrid::changeEvent(QEvent* event) {
    Guard([&] {
        QTableView::changeEvent(event);
        if (event->type() == QEvent::FontChange) {
            sizeRows();
            sizeColumns();
        }
    });
}

void TDBGrid::paintEvent(QPaintEvent* event) {
    Guard([&] {
        QTableView::paintEvent(event);
        // A running timer is left alone, so several paints in a row lead to one count.
        if (!model_->Counted() && !countTimer_.isActive())
            countTimer_.start();
    });
}

void TDBGrid::moveTo(int row) {
    const int last = model_->rowCount() - 1;
    if (last < 0)
        return;
    const int target = qBound(0, row, last);
    // Up on the first row ends here, so the table is not searched for the record it is already on.
    if (target == model_->CurrentRow())
        return;
    // The label drawn there, wherever it is stored now.
    if (const auto key = model_->DataSet()->KeyAt(target))
        model_->DataSet()->FindKey(*key);
}

int TDBGrid::pageRows() const {
    // A viewport 200 pixels high with rows of 19 gives 10; a view lower than one row still moves
    // by one.
    return qMax(1, viewport()->height() / qMax(1, indicator_->defaultSectionSize()));
}

void TDBGrid::showCurrentRow() {
    const int row = model_->CurrentRow();
    indicator_->setCurrentRow(row);
    // Without a row or a column there is no index that could be selected.
    if (row < 0 || model_->columnCount() == 0) {
        selectionModel()->clear();
        return;
    }
    const QModelIndex current = model_->index(row, 0);
    selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect |
                                                   QItemSelectionModel::Rows);
    scrollTo(current);
}

void TDBGrid::sizeRows() {
    constexpr int rowPadding = 3;
    indicator_->setDefaultSectionSize(fontMetrics().height() + rowPadding);
}

void TDBGrid::sizeColumns() {
    constexpr int cellPadding = 8;
    constexpr int titlePadding = 8;
    const QFontMetrics titleMetrics(TitleFont());
    for (int column = 0; column < model_->columnCount(); ++column) {
        const TField& field = *model_->ColumnField(column);
        // A field of size 20 with 6-pixel characters needs 20 * 6 + 8 = 128 pixels; a title 150
        // pixels wide needs 158 and wins.
        const int cells = DisplayWidth(field) * AverageCharWidth(fontMetrics()) + cellPadding;
        const int title = titleMetrics.horizontalAdvance(field.FieldName()) + titlePadding;
        horizontalHeader()->resizeSection(column, qMax(cells, title));
    }
}
