/*
 * Connects a numeric entry to a table field through a data link. User input first begins an edit
 * on the link and then marks it modified; when the focus leaves with a passing value, CheckPassed
 * asks the link to update the record. In the other direction, link notifications lead to
 * DisplayField. The link's UpdateData hands on to WriteField, which checks the text again before
 * storing it.
 */
#include "TOvcDbNumericField.h"

#include "runtime/Exceptions.h"

#include <algorithm>
#include <cmath>

TOvcDbNumericField::TOvcDbNumericField(QWidget* parent)
    : TOvcNumericField(parent)
    , link_(*this) {
    setDataType(TOvcNumericDataType::nftExtended);
}

void TOvcDbNumericField::setDataSource(TDataSource* source) {
    link_.setDataSource(source);
    DisplayField();
}

void TOvcDbNumericField::setDataField(const QString& name) {
    link_.setFieldName(name);
    DisplayField();
}

void TOvcDbNumericField::setFieldType(TFieldType type) {
    setDataType(type == TFieldType::ftInteger ? TOvcNumericDataType::nftLongInt
                                              : TOvcNumericDataType::nftExtended);
}

bool TOvcDbNumericField::BeginUserChange() {
    return link_.Edit();
}

void TOvcDbNumericField::UserChanged() {
    link_.Modified();
}

void TOvcDbNumericField::CheckPassed(double value) {
    // Without a pending change nothing is written; the text is merely brought into the picture's
    // format.
    if (link_.IsModified())
        link_.UpdateRecord();
    else
        ShowValue(value);
}

// Beginning an edit inside the validator can notify the link, and setting the text then would
// disturb the line edit's unfinished change.
void TOvcDbNumericField::DisplayField() {
    // A change the line edit is taking starts from the text shown.
    if (ChangingText())
        return;
    const TField* field = Field();
    // A range of 5 to 10 shows 5, -10 to -5 shows -5, and a range that includes zero shows 0.
    if (!link_.Active() || !field) {
        // A closed table shows the value of the range nearest to zero.
        ShowValue(std::min(std::max(0.0, RangeLow()), RangeHigh()));
        return;
    }
    if (field->IsNull())
        ShowValue(0);
    else if (field->DataType() == TFieldType::ftInteger)
        ShowInteger(field->Value().toLongLong()); // as stored, also beyond the 32 bits it takes
    else
        ShowValue(field->AsFloat());
}

void TOvcDbNumericField::WriteField() {
    const QString error = ValidationError();
    if (!error.isEmpty()) {
        if (isVisible() && isEnabled())
            setFocus(Qt::OtherFocusReason);
        ReportError(error);
        // Throwing keeps the rejected text from reaching the field and stops the caller that asked
        // for the update.
        throw EAbort();
    }
    TField* field = Field();
    if (!field)
        return;
    // An empty ValidationError means that CheckedValue holds a number, so it can be dereferenced
    // here.
    const double value = *CheckedValue();
    if (field->DataType() == TFieldType::ftInteger)
        field->setAsInteger(qint32(std::llround(value)));
    else
        field->setAsFloat(value);
}

void TOvcDbNumericField::Link::ActiveChanged() {
    TFieldDataLink::ActiveChanged();
    owner_.DisplayField();
}

void TOvcDbNumericField::Link::RecordChanged(TField* field) {
    if (!field || field == Field())
        owner_.DisplayField();
}

void TOvcDbNumericField::Link::UpdateData() {
    owner_.WriteField();
}
