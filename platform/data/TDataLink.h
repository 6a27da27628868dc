#pragma once

#include "TDataSetState.h"

#include <QString>

class TDataSource;
class TField;
class TTable;

// What a data-aware control sees of its data source. The table calls the virtual hooks
// synchronously from inside its operations; UpdateData may throw (EAbort) to stop a post.
class TDataLink {
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    void setDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    TTable* DataSet() const;

    bool Active() const;  // the table is open
    bool Editing() const; // the table is in edit or insert state
    bool CanModify() const;
    // Begins editing through the data source (auto-edit); true when the table is then editing.
    bool Edit();

    // The control holds input that has not reached the record yet.
    void Modified();
    bool IsModified() const;
    // Hands pending input to the record (UpdateData) when there is any, then clears the flag.
    void UpdateRecord();

    // Called by the table.
    virtual void ActiveChanged() {}
    virtual void EditingChanged() {}
    // The rows or the current record changed as a whole: open, close, scroll, insert, post,
    // cancel, delete. The default shows the current record again.
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    // One row came or went at row, told just before DataSetChanged, so that a list can move
    // the rows it shows instead of reading them all again.
    virtual void RowInserted(int) {}
    virtual void RowRemoved(int) {}
    // A field of the current record was set (nullptr: the whole record).
    virtual void RecordChanged(TField*) {}
    // Write pending input into the record.
    virtual void UpdateData() {}

private:
    friend class TDataSource;
    friend class TTable;
    // Calls the hooks for a change of the state the link last saw.
    void StateChanged();
    void NotifyDataSetChanged();
    void NotifyRecordChanged(TField* field);

    TDataSource* source_ = nullptr;
    bool modified_ = false;
    bool active_ = false;
    bool editing_ = false;
};

// A link bound to one field by name; the field is looked up whenever the table opens.
class TFieldDataLink : public TDataLink {
public:
    void setFieldName(const QString& name);
    const QString& FieldName() const;
    TField* Field() const; // nullptr while closed or when the table has no such field

    void ActiveChanged() override;

private:
    friend class TDataLink;
    void LookUpField();

    QString fieldName_;
    TField* field_ = nullptr;
};
