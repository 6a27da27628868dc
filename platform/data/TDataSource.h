#pragma once

#include "TDataSetState.h"

#include <QObject>
#include <vector>

class TDataLink;
class TTable;

// Connects one table to its data-aware controls and reports the table's state changes.
class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* parent = nullptr);
    ~TDataSource() override;

    void setDataSet(TTable* table);
    TTable* DataSet() const;
    // The table's state; inactive while the source is disabled or has no table.
    TDataSetState State() const;

    void setAutoEdit(bool on);
    bool Enabled() const;
    void setEnabled(bool on);

    // Auto-edit: from browse, begins an edit (an insert when the table holds no record).
    void Edit();

    const std::vector<TDataLink*>& Links() const;

signals:
    // Raised once after each change of the table's state, after the links have heard of it;
    // never while the source is being destroyed.
    void OnStateChange(QObject* sender);

private:
    friend class TDataLink;
    friend class TTable;
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);
    // Tells the links of a change of the reported state, then raises OnStateChange.
    void ReportState(TDataSetState before);

    TTable* table_ = nullptr;
    std::vector<TDataLink*> links_;
    bool autoEdit_ = true;
    bool enabled_ = true;
};
