/*
 * Stands between one table and the links of its controls. A change of table or of the enabled flag
 * takes the same path: the reported state is noted, the change made, ReportState tells the links
 * and raises OnStateChange if the state differs, and an open table's data is then shown anew.
 * Links and table are held by plain pointers, so each side detaches when it is destroyed.
 */
#include "TDataSource.h"

#include "TDataLink.h"
#include "TTable.h"

#include <algorithm>

TDataSource::TDataSource(QObject* parent)
    : QObject(parent) {}

TDataSource::~TDataSource() {
    // Detached first, so that nothing is reported while the source goes away.
    if (table_)
        table_->RemoveSource(this);
    table_ = nullptr;
    // A link that outlives the source must not call RemoveLink on it from its own destructor.
    for (TDataLink* link : links_)
        link->source_ = nullptr;
}

void TDataSource::setDataSet(TTable* table) {
    if (table == table_)
        return;
    const TDataSetState before = State();
    if (table_)
        table_->RemoveSource(this);
    table_ = table;
    if (table_)
        table_->AddSource(this);
    ReportState(before);
    // Two tables both in dsBrowse give ReportState nothing to tell, yet the rows differ, so the
    // links hear of them here.
    if (State() != TDataSetState::dsInactive)
        for (std::size_t i = 0; i < links_.size(); ++i)
            links_[i]->NotifyDataSetChanged();
}

TTable* TDataSource::DataSet() const {
    return table_;
}

TDataSetState TDataSource::State() const {
    return enabled_ && table_ ? table_->State() : TDataSetState::dsInactive;
}

void TDataSource::setAutoEdit(bool on) {
    autoEdit_ = on;
}
bool TDataSource::Enabled() const {
    return enabled_;
}

void TDataSource::setEnabled(bool on) {
    if (on == enabled_)
        return;
    const TDataSetState before = State();
    enabled_ = on;
    ReportState(before);
    if (State() != TDataSetState::dsInactive)
        for (std::size_t i = 0; i < links_.size(); ++i)
            links_[i]->NotifyDataSetChanged();
}

void TDataSource::Edit() {
    if (autoEdit_ && State() == TDataSetState::dsBrowse)
        table_->Edit();
}

const std::vector<TDataLink*>& TDataSource::Links() const {
    return links_;
}

void TDataSource::AddLink(TDataLink* link) {
    if (std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void TDataSource::RemoveLink(TDataLink* link) {
    std::erase(links_, link);
}

void TDataSource::ReportState(TDataSetState before) {
    if (State() == before)
        return;
    for (std::size_t i = 0; i < links_.size(); ++i)
        links_[i]->StateChanged();
    emit OnStateChange(this);
}
