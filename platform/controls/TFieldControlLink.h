#pragma once

#include "data/TDataLink.h"

#include <functional>

// The field link of a data-aware control: tells the control when to show the field's value and
// when to write its pending input into the field.
class TFieldControlLink final : public TFieldDataLink {
public:
    std::function<void()> onActiveChanged; // after the field was looked up again
    std::function<void()> onShowField;     // the record or this field changed
    std::function<void()> onUpdateData;    // write the control's value into the field

    // Begins an edit of the bound field (auto-edit); false when the control cannot change it:
    // no field, the table closed or not writable, or auto-edit off.
    bool BeginEdit();

    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void UpdateData() override;
};
