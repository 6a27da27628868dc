/*
 * Passes a table's state and record changes to one control, and the control's pending input back
 * to the record. StateChanged compares the present state with the one last seen and calls a hook
 * for each difference. Input stays marked from Modified until UpdateRecord hands it over or a
 * change of the record replaces it.
 */
#include "TDataLink.h"

#include "TDataSource.h"
#include "TTable.h"

TDataLink::TDataLink() = default;

TDataLink::~TDataLink() {
    if (source_)
        source_->RemoveLink(this);
}

void TDataLink::setDataSource(TDataSource* source) {
    if (source == source_)
        return;
    if (source_)
        source_->RemoveLink(this);
    source_ = source;
    if (source_)
        source_->AddLink(this);
    // Brings active_ up to date with the new source, which the test below relies on.
    StateChanged();
    if (active_)
        NotifyDataSetChanged();
}

TDataSource* TDataLink::DataSource() const {
    return source_;
}
TTable* TDataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

bool TDataLink::Active() const {
    return source_ && source_->State() != TDataSetState::dsInactive;
}

bool TDataLink::Editing() const {
    if (!source_)
        return false;
    const TDataSetState state = source_->State();
    return state == TDataSetState::dsEdit || state == TDataSetState::dsInsert;
}

bool TDataLink::CanModify() const {
    const TTable* table = DataSet();
    // Active() comes first: it is true only when the source has a table, so a null table is not
    // followed.
    return Active() && table->CanModify();
}

bool TDataLink::Edit() {
    // A control that cannot begin editing ignores the input instead of raising.
    if (!CanModify())
        return false;
    source_->Edit();
    // With auto-edit off the source does nothing, so the answer is read from the state reached.
    return Editing();
}

void TDataLink::Modified() {
    modified_ = true;
}
bool TDataLink::IsModified() const {
    return modified_;
}

void TDataLink::UpdateRecord() {
    if (!modified_)
        return;
    UpdateData();
    // Cleared only once UpdateData has returned: if it throws, the input still counts as pending.
    modified_ = false;
}

void TDataLink::StateChanged() {
    const bool active = Active();
    const bool editing = Editing();
    if (active != active_) {
        // Stored before the hooks run, so a hook that leads back here finds no difference to
        // report.
        active_ = active;
        // The field is known before the control hears, whatever its override does.
        if (auto* fieldLink = dynamic_cast<TFieldDataLink*>(this))
            fieldLink->LookUpField();
        ActiveChanged();
    }
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::NotifyDataSetChanged() {
    modified_ = false;
    DataSetChanged();
}

void TDataLink::NotifyRecordChanged(TField* field) {
    const auto* fieldLink = dynamic_cast<const TFieldDataLink*>(this);
    // Setting one field leaves input pending for another field alone.
    if (!field || (fieldLink && fieldLink->Field() == field))
        modified_ = false;
    RecordChanged(field);
}

void TFieldDataLink::setFieldName(const QString& name) {
    if (name == fieldName_)
        return;
    fieldName_ = name;
    TField* before = field_;
    LookUpField();
    if (field_ != before)
        RecordChanged(nullptr);
}

const QString& TFieldDataLink::FieldName() const {
    return fieldName_;
}
TField* TFieldDataLink::Field() const {
    return field_;
}

void TFieldDataLink::ActiveChanged() {
    LookUpField();
}

void TFieldDataLink::LookUpField() {
    field_ = Active() ? DataSet()->FindField(fieldName_) : nullptr;
}
