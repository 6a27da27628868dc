#pragma once

#include "LabelRecord.h"

#include <memory>
#include <vector>

class TTable;

// The label record's fields declared on a table, one for each column of the record. They live
// as long as this object, which must go before the table.
class LabelFields {
public:
    explicit LabelFields(TTable* table);

    TField* operator[](const LabelRecord::Column& column) const {
        return fields_[column.index].get();
    }

private:
    std::vector<std::unique_ptr<TField>> fields_;
};
