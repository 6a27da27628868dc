/*
 * Turns failures of the table engine into EDBEngineError objects, each with a Kind for code to
 * test and a text to show. The functions return the error and leave throwing it to the caller.
 * FromSql chooses the kind by SQLite's result code and TableUnreachable by looking at the disk;
 * the others have a fixed one. Each text is filled by a single arg call with all its values, so a
 * % sign in a path or key is never taken for a placeholder.
 */
#include "EngineErrors.h"

#include <QDir>
#include <QFileInfo>

namespace {

using Kind = EDBEngineError::Kind;

// SQLite result codes; extended codes carry the primary one in their low byte.
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteNotADatabase = 26;
// Both are primary code 19, a failed constraint, with a number in the next byte: 1555 is 19 + 6 x
// 256 and 2067 is 19 + 8 x 256.
constexpr int SqliteConstraintPrimaryKey = 1555;
constexpr int SqliteConstraintUnique = 2067;

QString KeyText(const QString& keyName, const QVariant& key) {
    const QString value = key.toString();
    // A null key also converts to an empty string and is reported as empty.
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

EDBEngineError TableUnreachable(const QString& filePath, const QString& alias,
                                const QString& configFile) {
    const QString folder = QFileInfo(filePath).absolutePath();
    QString reached = folder;
    // Climbs to the nearest folder that can be seen: for /a/b/c with only /a present it passes
    // /a/b and stops at /a. A folder the user may not enter hides what is in it, so the climb
    // stops at that very folder and the test below can name it.
    while (!QFileInfo::exists(reached) && !QDir(reached).isRoot())
        reached = QFileInfo(reached).absolutePath();
    const QFileInfo closest(reached);
    const QString aliasText =
        QStringLiteral("the database alias \"%1\" of the configuration file %2 leads to the "
                       "folder %3")
            .arg(alias, configFile, folder);
    // For a folder, being executable means that it may be entered.
    if (closest.isDir() && !closest.isExecutable())
        return {Kind::AccessDenied,
                QStringLiteral("Permission denied: the table file %1 cannot be reached, since the "
                               "folder %2 may not be entered; %3")
                    .arg(filePath, reached, aliasText)};
    return {Kind::TableMissing,
            QStringLiteral("The table file %1 does not exist; %2").arg(filePath, aliasText)};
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
    // An empty or non-numeric code becomes 0 and ends in the default case.
    const int code = error.nativeErrorCode().toInt();
    const QString text = error.databaseText();
    // Compared in full before the masking below, which would turn both into 19 and lose them among
    // other constraints such as NOT NULL; those go to the default case.
    if (code == SqliteConstraintUnique || code == SqliteConstraintPrimaryKey)
        return {Kind::KeyViolation, QStringLiteral("Key violation: %1 is already in the table %2")
                                        .arg(KeyText(keyName, key), filePath)};
    // Extended codes join their primary one: 517 & 0xff is 5, so it counts as busy.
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
