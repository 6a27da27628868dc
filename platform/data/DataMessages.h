#pragma once

#include <QString>

// The texts of the data set rules.
namespace DataMessages {

inline QString ClosedDataSet() {
    return QStringLiteral("Cannot perform this operation on a closed dataset");
}
inline QString EmptyDataSet() {
    return QStringLiteral("Cannot perform this operation on an empty dataset");
}
inline QString ReadOnlyDataSet() {
    return QStringLiteral("Cannot modify a read-only dataset");
}
inline QString NotEditing() {
    return QStringLiteral("Dataset not in edit or insert mode");
}
// "%s: Field '%s' not found", without the prefix for a table that has no name.
inline QString FieldNotFound(const QString& table, const QString& field) {
    const QString message = QStringLiteral("Field '%1' not found").arg(field);
    return table.isEmpty() ? message : table + QStringLiteral(": ") + message;
}
inline QString FieldTypeMismatch(const QString& field) {
    return QStringLiteral("Field '%1' is not of the expected type").arg(field);
}

} // namespace DataMessages
