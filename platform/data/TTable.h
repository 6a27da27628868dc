#pragma once

#include "Record.h"
#include "RowBlocks.h"
#include "TDataSetState.h"
#include "TField.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

class Exception;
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
    // A large table is counted when first needed, not at open. Until then the rows known are
    // those read from its first on, which is all a list needs to draw its first rows.
    bool Counted() const;
    int KnownRecordCount() const; // RecordCount() once counted
    int RecNo() const;            // the current row, 0-based; -1 with no current record
    void Last();
    void Next();
    void MoveTo(int row);
    // Makes the stored record with key current; when it is gone, the one a delete of it would
    // leave current (the next, else the one before). False when it was gone.
    bool FindKey(const QVariant& key);
    // The key of a stored row as the list shows it; none for the pending inserted row or a row
    // that cannot be read.
    std::optional<QVariant> KeyAt(int row) const;
    // Reads the list again when another program has committed since it was read, unless a
    // record is pending.
    void Refresh();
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

signals:
    // A row could not be read: the engine's message, once for each opening of the table. Rows
    // are read while a list paints, so whoever shows it waits for the event loop.
    void ReadFailed(const QString& message) const;

private:
    friend class TField;
    friend class TDataSource;

    bool Editing() const;
    void CheckActive() const;
    void CheckCanModify() const;
    // Ends a pending record before another operation: posted when changed, else cancelled.
    void EndPending();
    // Follows what other programs committed; true when anything was read again. Called with no
    // record pending.
    bool SyncWithOthers(bool readCurrent);
    // Drops the rows read and the count: they are read again when next needed.
    void ForgetRows();
    void ReadCurrent(int position);
    // Moves the cursor to the row target gives once pending input is handled.
    void Navigate(const std::function<int()>& target);
    // Places the record just stored and tells the rows read of it.
    void AfterWrite(bool inserted);
    // Makes the record with key current, or, when it is gone, the one a delete of it leaves.
    bool PlaceOn(const QVariant& key);
    void PlaceAfterGone(const QVariant& key);
    // The stored rows whose key sorts before key.
    int PositionOf(const QVariant& key);
    // A row as the list shows it (the pending record at its place), or a stored one.
    const Record* RowRecord(int row) const;
    const Record* StoredRow(int position) const;
    RowBlocks::Loader Loader() const;
    int StoredCount() const; // counts when not counted yet
    int KnownCount() const;
    // A row the list cannot read shows empty; the first such failure is shown to the user.
    void ReportReadError(const Exception& error) const;
    QVariant KeyOf(const Record& record) const;
    void BindFields(const TableStore& store);
    void UnbindFields();
    void SetState(TDataSetState state);
    void ForEachLink(const std::function<void(TDataLink*)>& call);
    void NotifyDataSetChanged();
    void NotifyRowInserted(int row);
    void NotifyRowRemoved(int row);
    void NotifyRecordChanged(TField* field);
    QVariant FieldValue(const TField* field) const;
    void SetFieldValue(TField* field, const QVariant& stored);
    void AddSource(TDataSource* source);
    void RemoveSource(TDataSource* source);

    QString databaseName_;
    QString tableName_;
    std::unique_ptr<TableStore> store_;
    TDataSetState state_ = TDataSetState::dsInactive;
    std::vector<TField*> fields_;
    std::vector<std::unique_ptr<TField>> defaultFields_; // made at open when none are declared
    std::vector<TDataSource*> sources_;
    mutable std::optional<int> count_ = 0; // stored rows, once counted
    int position_ = -1;                    // stored row of the current record
    int insertRow_ = 0;                    // row of the pending inserted record
    Record current_;                       // the current record as read from the store
    Record buffer_;                        // the record the fields show and write
    bool modified_ = false;
    mutable RowBlocks blocks_;
    mutable bool readErrorShown_ = false;
};
