#pragma once

#include "controls/TOvcNumericField.h"

#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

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
        field->setPictureMask(mask);
        field->setRangeLow(low);
        field->setRangeHigh(high);
        field->setSoftValidation(soft);
        field->setDataType(mask.contains(u'.') ? TOvcNumericDataType::nftReal
                                               : TOvcNumericDataType::nftLongInt);
    }
};
