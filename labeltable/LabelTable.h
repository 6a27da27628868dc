#pragma once

#include <QString>

// The label definition table: LABELDEF.DB holding the table LABELDEF.
namespace LabelTable {

inline QString FileName() {
    return QStringLiteral("LABELDEF.DB");
}

// Creates an empty LABELDEF.DB in directory, never over an existing file. On failure returns
// false with the reason in error and leaves no file behind.
bool Create(const QString& directory, QString* error);

} // namespace LabelTable
