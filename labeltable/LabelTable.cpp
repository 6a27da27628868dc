/*
 * Creates the label table as a new SQLite file. Create first claims the file name, then RunSchema
 * opens that empty file as a database and executes the statements Schema builds from the record's
 * columns. The first failure stops the run, and its reason travels back through error while Create
 * removes the file.
 */
#include "LabelTable.h"

#include "LabelRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <limits>

namespace {

// Every field nullable; each column refuses a value of another kind or size, so that no
// program can store what the editor could not read.
QString ColumnDefinition(const LabelRecord::Column& column) {
    // SQLite does not enforce a declared length or type by itself, so the CHECK clauses do. Label
    // Name, with size 40, becomes VARCHAR(40) PRIMARY KEY and accepts null or text of up to 40
    // characters.
    const QString name = column.Quoted();
    // Key is a reference to one of the column objects, so comparing addresses picks out exactly
    // that column; a copied Column would never match.
    const QString key = &column == &LabelRecord::Key ? QStringLiteral(" PRIMARY KEY") : QString();
    switch (column.type) {
    case TFieldType::ftString:
        return QStringLiteral("%1 VARCHAR(%2)%3 CHECK (%1 IS NULL OR (typeof(%1) = 'text' AND "
                              "length(%1) <= %2))")
            .arg(name, QString::number(column.size), key);
    case TFieldType::ftFloat:
        return QStringLiteral("%1 DOUBLE%2 CHECK (typeof(%1) IN ('real', 'null'))").arg(name, key);
    case TFieldType::ftInteger:
        // The limits are those of a 32-bit integer, since SQLite itself stores up to 64 bits. The
        // entry range of 1 to 100 is not enforced here.
        return QStringLiteral("%1 INTEGER%2 CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 "
                              "BETWEEN %3 AND %4))")
            .arg(name, key, QString::number(std::numeric_limits<qint32>::min()),
                 QString::number(std::numeric_limits<qint32>::max()));
    case TFieldType::ftBoolean:
        return QStringLiteral("%1 BOOLEAN%2 CHECK (%1 IS NULL OR (typeof(%1) = 'integer' AND %1 IN "
                              "(0, 1)))")
            .arg(name, key);
    }
    return {};
}

QStringList Schema() {
    QStringList columns;
    for (const LabelRecord::Column* column : LabelRecord::Columns)
        columns << ColumnDefinition(*column);
    // The table comes first because the index refers to it. The index is needed as SQLite lets a
    // text primary key hold any number of nulls.
    return {
        QStringLiteral("CREATE TABLE LABELDEF (%1)").arg(columns.join(QStringLiteral(", "))),
        // The key admits one record with no name: an empty name and a null one are the same.
        QStringLiteral("CREATE UNIQUE INDEX \"LABELDEF name once\" ON LABELDEF (ifnull(%1, ''))")
            .arg(LabelRecord::Key.Quoted()),
    };
}

bool RunSchema(const QString& path, QString* error) {
    const QString connection = QStringLiteral("tabledb-create");
    bool ok = true;
    {
        // db and the queries live in this inner block because Qt requires them gone before
        // removeDatabase is called on their connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        if (!ok)
            *error = db.lastError().text();
        for (const QString& statement : Schema()) {
            // Also ends the loop at once after a failed open, keeping the first error text.
            if (!ok)
                break;
            QSqlQuery query(db);
            ok = query.exec(statement);
            if (!ok)
                *error = query.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

namespace LabelTable {

bool Create(const QString& directory, QString* error) {
    if (!QFileInfo(directory).isDir()) {
        *error = QStringLiteral("the folder %1 does not exist").arg(directory);
        return false;
    }
    const QString path = QDir(directory).filePath(FileName());
    // Claimed exclusively first, so that an existing table is never opened for writing.
    QFile file(path);
    // NewOnly makes the check and the creation one step, so a file that appears in between is not
    // overwritten.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = file.exists()
                     ? QStringLiteral("%1 already exists; it was left as it is").arg(path)
                     : QStringLiteral("%1 cannot be created: %2").arg(path, file.errorString());
        return false;
    }
    // SQLite accepts the zero-length file as a new, empty database.
    file.close();
    if (!RunSchema(path, error)) {
        // This call created the file, so removing a half-built one loses no earlier table.
        QFile::remove(path);
        *error = QStringLiteral("%1 cannot be created: %2").arg(path, *error);
        return false;
    }
    return true;
}

} // namespace LabelTable
