#pragma once

#include "runtime/Exceptions.h"

#include <QSqlError>
#include <QString>
#include <QVariant>

// The table engine's own refusals, each naming what went wrong and where.
namespace EngineErrors {

EDBEngineError AliasNotDefined(const QString& alias, const QString& configFile, bool fileExists);
// A table file that cannot be found: missing, or behind a folder the user may not enter.
EDBEngineError TableUnreachable(const QString& filePath, const QString& alias,
                                const QString& configFile);
EDBEngineError NotATable(const QString& filePath, const QString& reason);
EDBEngineError RecordChanged(const QString& filePath, const QString& keyName, const QVariant& key);
// No stored record has the key any more: renamed or deleted, which this side cannot tell apart.
EDBEngineError RecordDeleted(const QString& filePath, const QString& keyName, const QVariant& key);
// A refusal of SQLite, told apart by its result code.
EDBEngineError FromSql(const QSqlError& error, const QString& filePath, const QString& keyName,
                       const QVariant& key);

} // namespace EngineErrors
