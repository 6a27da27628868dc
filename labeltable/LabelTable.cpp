#include "LabelTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// Every field nullable; each column refuses a value of another kind or size, so that no
// program can store what the editor could not read.
QString FloatColumn(const QString& name) {
    return QStringLiteral("\"%1\" DOUBLE CHECK (typeof(\"%1\") IN ('real', 'null'))").arg(name);
}

QString IntegerColumn(const QString& name) {
    return QStringLiteral("\"%1\" INTEGER CHECK (\"%1\" IS NULL OR (typeof(\"%1\") = 'integer' "
                          "AND \"%1\" BETWEEN -2147483648 AND 2147483647))")
        .arg(name);
}

QStringList Schema() {
    const QString columns =
        QStringList{
            QStringLiteral(
                "\"Label Name\" VARCHAR(40) PRIMARY KEY CHECK (\"Label Name\" IS NULL OR "
                "(typeof(\"Label Name\") = 'text' AND length(\"Label Name\") <= 40))"),
            FloatColumn(QStringLiteral("Left Margin")),
            FloatColumn(QStringLiteral("Top Margin")),
            FloatColumn(QStringLiteral("Height")),
            FloatColumn(QStringLiteral("Width")),
            FloatColumn(QStringLiteral("Horizontal Gap")),
            FloatColumn(QStringLiteral("Vertical Gap")),
            IntegerColumn(QStringLiteral("Across")),
            IntegerColumn(QStringLiteral("Down")),
            QStringLiteral("\"Continuous Feed\" BOOLEAN CHECK (\"Continuous Feed\" IS NULL OR "
                           "(typeof(\"Continuous Feed\") = 'integer' AND \"Continuous Feed\" IN "
                           "(0, 1)))"),
        }
            .join(QStringLiteral(", "));
    return {
        QStringLiteral("CREATE TABLE LABELDEF (%1)").arg(columns),
        // The key admits one record with no name: an empty name and a null one are the same.
        QStringLiteral("CREATE UNIQUE INDEX \"LABELDEF name once\" ON LABELDEF "
                       "(ifnull(\"Label Name\", ''))"),
    };
}

bool RunSchema(const QString& path, QString* error) {
    const QString connection = QStringLiteral("tabledb-create");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open();
        if (!ok)
            *error = db.lastError().text();
        for (const QString& statement : Schema()) {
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
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        *error = file.exists()
                     ? QStringLiteral("%1 already exists; it was left as it is").arg(path)
                     : QStringLiteral("%1 cannot be created: %2").arg(path, file.errorString());
        return false;
    }
    file.close();
    if (!RunSchema(path, error)) {
        QFile::remove(path);
        *error = QStringLiteral("%1 cannot be created: %2").arg(path, *error);
        return false;
    }
    return true;
}

} // namespace LabelTable
