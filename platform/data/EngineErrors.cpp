#include "EngineErrors.h"

#include <QFileInfo>

namespace {

using Kind = EDBEngineError::Kind;

// SQLite result codes; extended codes carry the primary one in their low byte.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteNotADatabase = 26;
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintUnique = 2067;

QString KeyText(const QString& keyName, const QVariant& key) {
    const QString value = key.toString();
    if (value.isEmpty())
        return QStringLiteral("an empty %1").arg(keyName);
    return QStringLiteral("%1 \"%2\"").arg(keyName, value);
}

} // namespace

namespace EngineErrors {

EDBEngineError AliasNotDefined(const QString& alias, const QString& configFile, bool fileExists) {
    if (!fileExists)
        return {Kind::AliasNotDefined,
                QStringLiteral("Database alias \"%1\" is not defined: the configuration file %2 "
                               "does not exist")
                    .arg(alias, configFile)};
    return {Kind::AliasNotDefined,
            QStringLiteral("Database alias \"%1\" is not defined: the configuration file %2 has "
                           "no section [%1] with a key path")
                .arg(alias, configFile)};
}

EDBEngineError TableMissing(const QString& filePath, const QString& alias,
                            const QString& configFile) {
    return {Kind::TableMissing,
            QStringLiteral("The table file %1 does not exist; the database alias \"%2\" of the "
                           "configuration file %3 leads to the folder %4")
                .arg(filePath, alias, configFile, QFileInfo(filePath).absolutePath())};
}

EDBEngineError NotATable(const QString& filePath, const QString& reason) {
    return {Kind::NotATable, QStringLiteral("%1 is not a table: %2").arg(filePath, reason)};
}

EDBEngineError RecordChanged(const QString& filePath, const QString& keyName, const QVariant& key) {
    return {Kind::RecordChanged,
            QStringLiteral("The record with %1 was changed by another program since it was "
                           "read; nothing was stored in the table %2")
                .arg(KeyText(keyName, key), filePath)};
}

EDBEngineError RecordDeleted(const QString& filePath, const QString& keyName, const QVariant& key) {
    return {Kind::RecordDeleted,
            QStringLiteral("The record with %1 was changed or deleted by another program since "
                           "it was read; nothing was stored in the table %2")
                .arg(KeyText(keyName, key), filePath)};
}

EDBEngineError FromSql(const QSqlError& error, const QString& filePath, const QString& keyName,
                       const QVariant& key) {
    const int code = error.nativeErrorCode().toInt();
    const QString text = error.databaseText();
    if (code == SqliteConstraintUnique || code == SqliteConstraintPrimaryKey)
        return {Kind::KeyViolation, QStringLiteral("Key violation: %1 is already in the table %2")
                                        .arg(KeyText(keyName, key), filePath)};
    switch (code & 0xff) {
    case SqliteBusy:
    case SqliteLocked:
        return {
            Kind::Locked,
            QStringLiteral("The table %1 is locked by another program; try again").arg(filePath)};
    case SqliteReadOnly:
        return {Kind::ReadOnly,
                QStringLiteral("The table %1 cannot be written (%2)").arg(filePath, text)};
    case SqliteNotADatabase:
        return NotATable(filePath, QStringLiteral("the file is not an SQLite database"));
    default:
        return {Kind::Other,
                QStringLiteral("The table %1 refused the operation: %2").arg(filePath, text)};
    }
}

} // namespace EngineErrors
