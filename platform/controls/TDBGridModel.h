#pragma once

#include "data/TDataLink.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

// The rows of a data source's table as a list model: one row per record in the table's order
// (a pending inserted record at its place), one column per shown field. Values are read from
// the table only for the cells that are drawn.
class TDBGridModel : public QAbstractTableModel, public TDataLink {
    Q_OBJECT
public:
    explicit TDBGridModel(QObject* parent = nullptr);

    // The fields to show, by name; empty: every field of the table.
    void setVisibleFields(const QStringList& names);
    const QStringList& VisibleFields() const;
    const TField* ColumnField(int column) const;
    // The current record's row; -1 with the table closed or empty.
    int CurrentRow() const;
    // Whether every row of the table is listed: a large table lists its first rows until it is
    // counted, which CountRows does.
    bool Counted() const;
    void CountRows();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    void ActiveChanged() override;
    void DataSetChanged() override;
    void RowInserted(int row) override;
    void RowRemoved(int row) override;
    void RecordChanged(TField* field) override;

signals:
    // A row of the table could not be read (told once the list has painted).
    void ReadFailed(const QString& message);
    // The columns were laid out anew (the table was opened or closed).
    void ColumnsChanged();
    // The rows or the current record may have changed.
    void RowsChanged();

private:
    void Rebuild();
    int TableRowCount() const;

    QStringList visibleFields_;
    std::vector<TField*> columns_;
    int rows_ = 0;
    bool counted_ = true;
};
