/*
 * Creates the fields in the order of Columns, so that a column's index finds its field.
 */
#include "LabelFields.h"

LabelFields::LabelFields(TTable* table) {
    for (const LabelRecord::Column* column : LabelRecord::Columns)
        fields_.push_back(
            std::make_unique<TField>(table, column->Name(), column->type, column->size));
}
