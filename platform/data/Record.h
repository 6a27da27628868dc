#pragma once

#include <QVariant>
#include <vector>

// One stored row, its values in the order of the table's columns, in the forms SQLite keeps
// them: text, 64-bit float, 64-bit integer (Booleans as 0 or 1), or null.
using Record = std::vector<QVariant>;
