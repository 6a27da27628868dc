/*
 * Turns a field link's notifications into optional callbacks, so a control can follow its field
 * without deriving a link class of its own.
 */
#include "TFieldControlLink.h"

bool TFieldControlLink::BeginEdit() {
    return Field() != nullptr && CanModify() && Edit();
}

void TFieldControlLink::ActiveChanged() {
    TFieldDataLink::ActiveChanged();
    if (onActiveChanged)
        onActiveChanged();
    if (onShowField)
        onShowField();
}

void TFieldControlLink::RecordChanged(TField* field) {
    // A null field stands for the whole record, so it refreshes the control too.
    if ((field == nullptr || field == Field()) && onShowField)
        onShowField();
}

void TFieldControlLink::UpdateData() {
    if (Field() != nullptr && onUpdateData)
        onUpdateData();
}
