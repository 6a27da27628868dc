#pragma once

#include "Record.h"
#include "RowBlocks.h"
#include "TDataSetState.h"
#include "TField.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <vector>

class TDataLink;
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
    void Last();
    void Next();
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

    bool Editing() const;
    void CheckActive() const;
    void CheckCanModify() const;
    // Ends a pending record before another operation: posted when changed, else cancelled.
    void EndPending();
    // Follows what other programs committed; true when anything was read again.
    bool SyncWithOthers(bool readCurrent);
    void ReadCurrent(int position);
    // Moves the cursor to the row target gives once pending input is handled.
    void Navigate(const std::function<int()>& target);
    void AfterWrite(const QVariant& key, int added);
    const Record* RowRecord(int row) const;
    QVariant KeyOf(const Record& record) const;
    void BindFields(const TableStore& store);
    void UnbindFields();
    void SetState(TDataSetState state);
    void ForEachLink(const std::function<void(TDataLink*)>& call);
    void NotifyDataSetChanged();
    void NotifyRecordChanged(TField* field);
    QVariant FieldValue(const TField* field) const;
    void SetFieldValue(TField* field, const QVariant& stored);
    void addSource(TDataSource* source);
    void removeSource(TDataSource* source);

    QString databaseName_;
    QString tableName_;
    std::unique_ptr<TableStore> store_;
    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<TField*> fields_;
    std::vector<std::unique_ptr<TField>> defaultFields_; // made at open when none are declared
    std::vector<TDataSource*> sources_;
    int count_ = 0;     // stored rows
    int position_ = -1; // stored row of the current record
    int insertRow_ = 0; // row of the pending inserted record
    Record current_;    // the current record as read from the store
    Record buffer_;     // the record the fields show and write
    bool modified_ = false;
    mutable RowBlocks blocks_;
};
