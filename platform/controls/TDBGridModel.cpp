/*
 * Feeds the grid from the table behind the data link and turns the link's notifications into model
 * signals. rows_ is the count last told to the view and changes just between the begin and end
 * calls, while the table may already hold another count; comparing the two decides whether a
 * change is reported as a row, a redraw or a reset.
 */
#include "TDBGridModel.h"

#include "data/TField.h"
#include "data/TTable.h"

TDBGridModel::TDBGridModel(QObject* parent)
    : QAbstractTableModel(parent) {}

void TDBGridModel::setVisibleFields(const QStringList& names) {
    visibleFields_ = names;
    Rebuild();
    emit ColumnsChanged();
}

const QStringList& TDBGridModel::VisibleFields() const {
    return visibleFields_;
}

const TField* TDBGridModel::ColumnField(int column) const {
    return columns_.at(column);
}

int TDBGridModel::CurrentRow() const {
    return rows_ > 0 && Active() ? DataSet()->RecNo() : -1;
}

bool TDBGridModel::Counted() const {
    return counted_;
}

void TDBGridModel::CountRows() {
    if (counted_)
        return;
    // Asked for all its rows, the table counts them.
    if (Active())
        DataSet()->RecordCount();
    // Takes over the new count and emits RowsChanged; without an active table it sets counted_ to
    // true, so the grid stops asking.
    DataSetChanged();
}

int TDBGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TDBGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TDBGridModel::data(const QModelIndex& index, int role) const {
    // Active: the source or its table may go away without a word while the window closes.
    if (role != Qt::DisplayRole || !index.isValid() || !Active())
        return {};
    const QVariant value = DataSet()->ValueAt(index.row(), columns_.at(index.column()));
    if (value.typeId() == QMetaType::Bool)
        return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return value;
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole && orientation == Qt::Horizontal)
        return columns_.at(section)->FieldName();
    return {};
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void TDBGridModel::ActiveChanged() {
    // Queued because a read can fail inside data() while the view is painting; unique so that a
    // second call for the same table adds no second connection.
    if (Active())
        connect(DataSet(), &TTable::ReadFailed, this, &TDBGridModel::ReadFailed,
                Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    Rebuild();
    emit ColumnsChanged();
    emit RowsChanged();
}

void TDBGridModel::DataSetChanged() {
    counted_ = !Active() || DataSet()->Counted();
    // A reset makes the view drop its selection, so it is kept for a changed count; with the same
    // count the cells are just redrawn. RowsChanged then lets the grid select the current row
    // again.
    if (TableRowCount() != rows_) {
        beginResetModel();
        rows_ = TableRowCount();
        endResetModel();
    } else if (rows_ > 0 && !columns_.empty()) {
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1), {Qt::DisplayRole});
    }
    emit RowsChanged();
}

// A row that came or went moves the rows after it; any other change of the count (another
// program's writes) reads the list again in DataSetChanged.
void TDBGridModel::RowInserted(int row) {
    // With 10 rows listed, the table must now have 11, and row may be 0 to 10, where 10 appends.
    if (TableRowCount() != rows_ + 1 || row < 0 || row > rows_)
        return;
    beginInsertRows({}, row, row);
    ++rows_;
    endInsertRows();
}

void TDBGridModel::RowRemoved(int row) {
    if (TableRowCount() != rows_ - 1 || row < 0 || row >= rows_)
        return;
    beginRemoveRows({}, row, row);
    --rows_;
    endRemoveRows();
}

void TDBGridModel::RecordChanged(TField*) {
    // The field is ignored and the whole current row is redrawn.
    const int row = CurrentRow();
    if (row >= 0 && !columns_.empty())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1), {Qt::DisplayRole});
}

void TDBGridModel::Rebuild() {
    beginResetModel();
    // These point to the table's fields, so none are kept once the table is no longer active.
    columns_.clear();
    if (Active()) {
        if (visibleFields_.isEmpty())
            columns_ = DataSet()->Fields();
        // Names the table does not have are skipped, so a column number is an index into columns_,
        // not into visibleFields_.
        for (const QString& name : visibleFields_)
            if (TField* field = DataSet()->FindField(name))
                columns_.push_back(field);
    }
    rows_ = TableRowCount();
    counted_ = !Active() || DataSet()->Counted();
    endResetModel();
}

int TDBGridModel::TableRowCount() const {
    return Active() ? DataSet()->KnownRecordCount() : 0;
}
