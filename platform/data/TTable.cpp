#include "TTable.h"

#include "AliasConfig.h"
#include "DataMessages.h"
#include "EngineErrors.h"
#include "TDataLink.h"
#include "TDataSource.h"
#include "TableStore.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace {

// Rows between the keys sampled in a large table: no position is counted over more index
// entries than this, and a smaller table is counted from its first key.
constexpr int SampleStep = 4096;

} // namespace

TTable::TTable(QObject* parent)
    : QObject(parent) {}

TTable::~TTable() {
    // Closed without a word: the window that would hear of it is going away.
    for (TDataSource* source : sources_)
        source->table_ = nullptr;
    sources_.clear();
    store_.reset();
    defaultFields_.clear();
    for (TField* field : fields_)
        field->table_ = nullptr;
}

void TTable::setDatabaseName(const QString& alias) {
    databaseName_ = alias;
}
void TTable::setTableName(const QString& name) {
    tableName_ = name;
}
const QString& TTable::TableName() const {
    return tableName_;
}

void TTable::Open() {
    if (Active())
        return;
    const QString directory = AliasConfig::Directory(databaseName_);
    const QString path = QDir::cleanPath(QDir(directory).absoluteFilePath(tableName_));
    if (!QFileInfo::exists(path))
        throw EngineErrors::TableUnreachable(path, databaseName_, AliasConfig::ConfigFilePath());
    auto store = std::make_unique<TableStore>(path, QFileInfo(tableName_).completeBaseName());
    BindFields(*store);
    try {
        store_ = std::move(store);
        ForgetRows();
        blocks_.setKeyColumn(store_->KeyColumn());
        readErrorShown_ = false;
        // The first rows are what a list shows first; counting a larger table waits until a
        // row past them or the count itself is asked for.
        const bool any = blocks_.At(0, std::numeric_limits<int>::max(), Loader());
        if (blocks_.Leading() < RowBlocks::BlockSize)
            count_ = blocks_.Leading();
        ReadCurrent(any ? 0 : -1);
    } catch (...) {
        store_.reset();
        UnbindFields();
        throw;
    }
    modified_ = false;
    SetState(TDataSetState::dsBrowse);
    NotifyDataSetChanged();
}

void TTable::Close() {
    if (!Active())
        return;
    store_.reset();
    count_ = 0;
    position_ = -1;
    current_.clear();
    buffer_.clear();
    modified_ = false;
    blocks_.Clear();
    UnbindFields();
    SetState(TDataSetState::dsInactive);
    NotifyDataSetChanged();
    defaultFields_.clear();
}

bool TTable::Active() const {
    return state_ != TDataSetState::dsInactive;
}
TDataSetState TTable::State() const {
    return state_;
}
bool TTable::CanModify() const {
    return Active() && !store_->ReadOnly();
}
bool TTable::Modified() const {
    return modified_;
}
bool TTable::Editing() const {
    return state_ == TDataSetState::dsEdit || state_ == TDataSetState::dsInsert;
}

bool TTable::IsEmpty() const {
    return RecordCount() == 0;
}

int TTable::RecordCount() const {
    return StoredCount() + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

bool TTable::Counted() const {
    return count_.has_value();
}

int TTable::KnownRecordCount() const {
    return KnownCount() + (state_ == TDataSetState::dsInsert ? 1 : 0);
}

int TTable::StoredCount() const {
    if (count_)
        return *count_;
    // One walk of the key index counts the rows and samples keys for later positions. The
    // samples are a shortcut: when the walk fails, a plain count does, and the damage shows when
    // a row there is read.
    try {
        TableStore::Survey survey = store_->Surveyed(SampleStep);
        count_ = survey.count;
        if (survey.count > 2 * SampleStep)
            blocks_.SetSamples(std::move(survey.samples));
    } catch (const Exception&) {
        count_ = store_->Count();
    }
    return *count_;
}

int TTable::KnownCount() const {
    return count_ ? *count_ : blocks_.Leading();
}

int TTable::RecNo() const {
    return state_ == TDataSetState::dsInsert ? insertRow_ : position_;
}

void TTable::Last() {
    Navigate([this] { return StoredCount() - 1; });
}

void TTable::Next() {
    Navigate([this] { return position_ + 1; });
}

void TTable::MoveTo(int row) {
    if (!Active() || row != RecNo())
        Navigate([row] { return row; });
}

bool TTable::FindKey(const QVariant& key) {
    CheckActive();
    EndPending();
    const bool reread = SyncWithOthers(true);
    const int before = position_;
    const bool found = PlaceOn(key);
    if (reread || position_ != before || !found)
        NotifyDataSetChanged();
    return found;
}

std::optional<QVariant> TTable::KeyAt(int row) const {
    if (!Active() || (state_ == TDataSetState::dsInsert && row == insertRow_))
        return std::nullopt;
    // The current row shows the record being edited: its key is the one it was read with.
    if (row == position_ && state_ == TDataSetState::dsEdit)
        return KeyOf(current_);
    const Record* record = RowRecord(row);
    if (!record)
        return std::nullopt;
    return KeyOf(*record);
}

void TTable::Refresh() {
    CheckActive();
    // A pending record keeps what the user typed; its Post or Cancel reads the list again.
    if (Editing())
        return;
    // Reading the list is all this does: a failure is shown once, as when drawing rows, and
    // never again at each activation of the window that the error box gives back.
    try {
        if (SyncWithOthers(true))
            NotifyDataSetChanged();
    } catch (const Exception& error) {
        ReportReadError(error);
    }
}

void TTable::Navigate(const std::function<int()>& target) {
    CheckActive();
    EndPending();
    const bool reread = SyncWithOthers(true);
    const int count = StoredCount();
    const int row = count > 0 ? std::clamp(target(), 0, count - 1) : -1;
    const bool moved = row != position_;
    if (moved)
        ReadCurrent(row);
    if (moved || reread)
        NotifyDataSetChanged();
}

QVariant TTable::ValueAt(int row, const TField* field) const {
    if (!Active() || !field || field->table_ != this || field->column_ < 0)
        return {};
    const Record* record = RowRecord(row);
    return record ? field->Typed((*record)[field->column_]) : QVariant();
}

const Record* TTable::RowRecord(int row) const {
    if (row < 0)
        return nullptr;
    if (row == RecNo())
        return buffer_.empty() ? nullptr : &buffer_;
    const int stored = state_ == TDataSetState::dsInsert && row > insertRow_ ? row - 1 : row;
    try {
        return StoredRow(stored);
    } catch (const Exception& error) {
        ReportReadError(error);
        return nullptr;
    }
}

const Record* TTable::StoredRow(int position) const {
    // The rows known need no count; a row past them does.
    const int count = position < KnownCount() ? KnownCount() : StoredCount();
    return blocks_.At(position, count, Loader());
}

RowBlocks::Loader TTable::Loader() const {
    return [this](const std::optional<QVariant>& from, bool down, int skip, int limit) {
        return store_->Walk(from, down, skip, limit);
    };
}

void TTable::ReportReadError(const Exception& error) const {
    if (readErrorShown_)
        return;
    readErrorShown_ = true;
    emit ReadFailed(error.Message());
}

void TTable::Edit() {
    CheckActive();
    if (Editing())
        return;
    // The record shown stays current: the input that began the edit was meant for it. A list
    // follows the rows read again.
    if (SyncWithOthers(false))
        NotifyDataSetChanged();
    if (KnownCount() == 0) {
        Insert();
        return;
    }
    CheckCanModify();
    // The edit starts from the record as it is stored now; a post checks it is still so.
    const QVariant key = KeyOf(current_);
    auto stored = store_->FetchByKey(key);
    if (!stored) {
        PlaceAfterGone(key);
        NotifyDataSetChanged();
        throw EngineErrors::RecordDeleted(store_->FilePath(), store_->KeyName(), key);
    }
    current_ = std::move(*stored);
    buffer_ = current_;
    modified_ = false;
    SetState(TDataSetState::dsEdit);
    NotifyRecordChanged(nullptr);
}

void TTable::Insert() {
    CheckActive();
    EndPending();
    CheckCanModify();
    SyncWithOthers(true);
    insertRow_ = std::max(position_, 0);
    buffer_.assign(store_->Columns().size(), QVariant());
    modified_ = false;
    SetState(TDataSetState::dsInsert);
    NotifyRowInserted(insertRow_);
    NotifyDataSetChanged();
}

void TTable::Post() {
    CheckActive();
    if (!Editing())
        throw EDatabaseError(DataMessages::NotEditing());
    UpdateRecord();
    // The count this write moves, taken before it.
    StoredCount();
    const bool inserting = state_ == TDataSetState::dsInsert;
    if (inserting)
        store_->Insert(buffer_);
    else
        store_->Update(current_, buffer_);
    AfterWrite(inserting);
    modified_ = false;
    SetState(TDataSetState::dsBrowse);
    NotifyDataSetChanged();
}

void TTable::AfterWrite(bool inserted) {
    // The record is stored; what follows only finds its place, so a failure to read is shown
    // and leaves the cursor on the record as written rather than the table pending.
    const QVariant key = KeyOf(buffer_);
    const bool renamed = !inserted && KeyOf(current_) != key;
    try {
        auto stored = store_->FetchByKey(key);
        current_ = stored ? std::move(*stored) : buffer_;
        if (store_->ChangedByOthers()) {
            ForgetRows();
            position_ = PositionOf(key);
        } else if (inserted || renamed) {
            if (inserted)
                count_ = count_.value() + 1;
            else
                blocks_.Removed(position_);
            position_ = PositionOf(key);
            blocks_.Inserted(position_, current_);
        } else {
            blocks_.Changed(position_, current_);
        }
    } catch (const Exception& error) {
        blocks_.Clear();
        current_ = buffer_;
        ReportReadError(error);
    }
    position_ = std::clamp(position_, 0, StoredCount() - 1);
    buffer_ = current_;
}

void TTable::Cancel() {
    if (!Editing())
        return;
    const bool inserting = state_ == TDataSetState::dsInsert;
    buffer_ = current_;
    modified_ = false;
    SetState(TDataSetState::dsBrowse);
    SyncWithOthers(true);
    if (inserting)
        NotifyRowRemoved(insertRow_);
    NotifyDataSetChanged();
}

void TTable::Delete() {
    CheckActive();
    if (state_ == TDataSetState::dsInsert) {
        Cancel();
        return;
    }
    if (StoredCount() == 0)
        throw EDatabaseError(DataMessages::EmptyDataSet());
    CheckCanModify();
    const QVariant key = KeyOf(current_);
    const int row = position_;
    // A record another program removed already counts as deleted.
    const bool removed = store_->Remove(key);
    if (store_->ChangedByOthers() || !removed) {
        ForgetRows();
        PlaceAfterGone(key);
    } else {
        blocks_.Removed(position_);
        --*count_;
        // The record that follows the deleted one in key order takes its place; at the end, the
        // one before it.
        ReadCurrent(std::min(position_, *count_ - 1));
    }
    modified_ = false;
    SetState(TDataSetState::dsBrowse);
    NotifyRowRemoved(row);
    NotifyDataSetChanged();
}

void TTable::UpdateRecord() {
    if (!Editing())
        throw EDatabaseError(DataMessages::NotEditing());
    ForEachLink([](TDataLink* link) { link->UpdateRecord(); });
}

void TTable::EndPending() {
    if (!Editing())
        return;
    UpdateRecord();
    if (modified_)
        Post();
    else
        Cancel();
}

bool TTable::SyncWithOthers(bool readCurrent) {
    if (!store_->ChangedByOthers())
        return false;
    ForgetRows();
    if (readCurrent) {
        if (current_.empty())
            ReadCurrent(0);
        else
            PlaceOn(KeyOf(current_));
    } else if (!current_.empty()) {
        position_ = std::min(PositionOf(KeyOf(current_)), StoredCount() - 1);
    }
    return true;
}

void TTable::ForgetRows() {
    // Counted again when next needed, in the walk that also samples the keys anew.
    blocks_.Clear();
    count_.reset();
}

bool TTable::PlaceOn(const QVariant& key) {
    auto stored = store_->FetchByKey(key);
    if (!stored) {
        PlaceAfterGone(key);
        return false;
    }
    position_ = PositionOf(key);
    current_ = std::move(*stored);
    buffer_ = current_;
    return true;
}

void TTable::PlaceAfterGone(const QVariant& key) {
    if (auto next = store_->FetchNext(key)) {
        position_ = PositionOf(KeyOf(*next));
        current_ = std::move(*next);
    } else if (auto prior = store_->FetchPrior(key)) {
        position_ = StoredCount() - 1;
        current_ = std::move(*prior);
    } else {
        position_ = -1;
        current_.clear();
    }
    buffer_ = current_;
}

int TTable::PositionOf(const QVariant& key) {
    if (key.isNull())
        return 0;
    if (auto known = blocks_.PositionOf(key))
        return *known;
    if (StoredCount() <= 2 * SampleStep)
        return store_->PositionOf(key, std::nullopt);
    // Mostly near a row read or near the end: a short count from there. Elsewhere, sampled keys
    // read in one walk bound every later count.
    const auto below = blocks_.Below(key);
    if (below && !below->key.isNull()) {
        if (auto between = store_->CountFrom(below->key, key, SampleStep))
            return below->position + *between;
    }
    if (auto after = store_->CountFrom(key, std::nullopt, SampleStep))
        return *count_ - *after;
    return store_->PositionOf(key, blocks_.Below(key));
}

void TTable::ReadCurrent(int position) {
    const Record* record = StoredRow(position);
    position_ = record ? position : -1;
    current_ = record ? *record : Record();
    buffer_ = current_;
}

QVariant TTable::KeyOf(const Record& record) const {
    return record.empty() ? QVariant() : record[store_->KeyColumn()];
}

void TTable::CheckActive() const {
    if (!Active())
        throw EDatabaseError(DataMessages::ClosedDataSet());
}

void TTable::CheckCanModify() const {
    if (!CanModify())
        throw EDatabaseError(DataMessages::ReadOnlyDataSet());
}

const std::vector<TField*>& TTable::Fields() const {
    return fields_;
}

TField* TTable::FindField(const QString& name) const {
    auto found = std::find_if(fields_.begin(), fields_.end(), [&name](const TField* field) {
        return field->FieldName().compare(name, Qt::CaseInsensitive) == 0;
    });
    return found == fields_.end() ? nullptr : *found;
}

TField* TTable::FieldByName(const QString& name) const {
    TField* field = FindField(name);
    if (!field)
        throw EDatabaseError(DataMessages::FieldNotFound(objectName(), name));
    return field;
}

void TTable::BindFields(const TableStore& store) {
    const auto& columns = store.Columns();
    if (fields_.empty()) {
        for (const StoreColumn& column : columns)
            if (column.kind)
                defaultFields_.push_back(
                    std::make_unique<TField>(this, column.name, *column.kind, column.size));
    }
    std::vector<int> bound;
    for (const TField* field : fields_) {
        auto found = std::find_if(columns.begin(), columns.end(), [field](const auto& column) {
            return column.name.compare(field->FieldName(), Qt::CaseInsensitive) == 0;
        });
        if (found == columns.end()) {
            defaultFields_.clear();
            throw EDatabaseError(DataMessages::FieldNotFound(objectName(), field->FieldName()));
        }
        const bool sizeMatters = field->DataType() == TFieldType::ftString;
        if (found->kind != field->DataType() || (sizeMatters && found->size != field->Size())) {
            defaultFields_.clear();
            throw EDatabaseError(DataMessages::FieldTypeMismatch(field->FieldName()));
        }
        bound.push_back(static_cast<int>(found - columns.begin()));
    }
    for (std::size_t i = 0; i < fields_.size(); ++i)
        fields_[i]->column_ = bound[i];
}

void TTable::UnbindFields() {
    for (TField* field : fields_)
        field->column_ = -1;
}

void TTable::SetState(TDataSetState state) {
    if (state_ == state)
        return;
    const TDataSetState before = state_;
    state_ = state;
    for (std::size_t i = 0; i < sources_.size(); ++i)
        if (sources_[i]->Enabled())
            sources_[i]->ReportState(before);
}

void TTable::ForEachLink(const std::function<void(TDataLink*)>& call) {
    // By index: a hook may add or remove links.
    for (std::size_t s = 0; s < sources_.size(); ++s) {
        if (!sources_[s]->Enabled())
            continue;
        const auto& links = sources_[s]->Links();
        for (std::size_t l = 0; l < links.size(); ++l)
            call(links[l]);
    }
}

void TTable::NotifyDataSetChanged() {
    ForEachLink([](TDataLink* link) { link->NotifyDataSetChanged(); });
}

void TTable::NotifyRowInserted(int row) {
    ForEachLink([row](TDataLink* link) { link->RowInserted(row); });
}

void TTable::NotifyRowRemoved(int row) {
    ForEachLink([row](TDataLink* link) { link->RowRemoved(row); });
}

void TTable::NotifyRecordChanged(TField* field) {
    ForEachLink([field](TDataLink* link) { link->NotifyRecordChanged(field); });
}

QVariant TTable::FieldValue(const TField* field) const {
    if (!Active() || buffer_.empty() || field->column_ < 0)
        return {};
    return buffer_[field->column_];
}

void TTable::SetFieldValue(TField* field, const QVariant& stored) {
    if (!Editing())
        throw EDatabaseError(DataMessages::NotEditing());
    if (field->column_ < 0)
        return;
    buffer_[field->column_] = stored;
    modified_ = true;
    NotifyRecordChanged(field);
}

void TTable::AddSource(TDataSource* source) {
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void TTable::RemoveSource(TDataSource* source) {
    std::erase(sources_, source);
}
