#pragma once

#include "TDataSetState.h"
#include "TField.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TDataSource;
class TableStore;

// A table of the store reached through a database alias: its records in key order, a cursor on
// the current one, and the states inactive, browse, edit and insert.
class TTable : public QObject {
    Q_OBJECT
public:
    explicit TTable(QObject* parent = nullptr);
    ~TTable() override;

    void setDatabaseName(const QString& alias);
    const QString& DatabaseName() const;
    void setTableName(const QString& name);
    const QString& TableName() const;

    // Resolves the alias and opens the table file; raises and stays closed on failure.
    void Open();
    // Drops a pending record without storing it.
    void Close();
    bool Active() const;
    TDataSetState State() const;
    bool CanModify() const; // open and writable
    bool Modified() const;  // a field was written since the pending record was begun

    bool IsEmpty() const;
    int RecordCount() const; // the stored rows, plus the pending inserted one
    int RecNo() const;       // the current row, 0-based; -1 with no current record
    void First();
    void Last();
    void Next();
    void Prior();
    void MoveBy(int distance);
    void MoveTo(int row);
    // A value of any row as the list shows it, the pending record included.
    QVariant ValueAt(int row, const TField* field) const;

    void Edit();
    void Insert();
    void Post();
    void Cancel();
    void Delete();
    // Every link hands its pending input to the record.
    void UpdateRecord();

    const std::vector<TField*>& Fields() const;
    TField* FindField(const QString& name) const;
    TField* FieldByName(const QString& name) const; // raises "%s: Field '%s' not found"

private:
    friend class TField;
    friend class TDataSource;
    // Implementation: the engine's own.
};
