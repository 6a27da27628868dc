#pragma once

#include "controls/TOvcNumericField.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

// Gives a field a picture mask and a range; a mask with a decimal point makes it a real field.
inline void ConfigureField(TOvcNumericField* field, const QString& mask, double low, double high,
                           bool soft = false) {
    field->setPictureMask(mask);
    field->setDataType(mask.contains(u'.') ? TOvcNumericDataType::nftReal
                                           : TOvcNumericDataType::nftLongInt);
    field->setRangeLow(low);
    field->setRangeHigh(high);
    field->setSoftValidation(soft);
}

// A shown, active window with one numeric field and a line edit to take the focus from it.
struct EntryForm {
    QWidget window;
    TOvcNumericField* field;
    QLineEdit* next;

    explicit EntryForm(TOvcNumericField* numericField)
        : field(numericField)
        , next(new QLineEdit) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(next);
        window.show();
        window.activateWindow();
    }

    void Configure(const QString& mask, double low, double high, bool soft = false) {
        ConfigureField(field, mask, low, high, soft);
    }
};
