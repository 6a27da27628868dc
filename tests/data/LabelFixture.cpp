/*
 * Builds an SQLite table in a temporary folder and opens two ways into it: the TTable under test
 * and a second SQL connection that a test can use as an outside writer or reader. The constructor
 * points TABLEDB_CONFIG at an alias file in that folder, creates the table, fills it through the
 * second connection, and then gives the TTable its alias and file name but leaves it closed. Tests
 * open it when they are ready. The destructor drops the second connection before it puts the
 * environment variable back.
 */
#include "LabelFixture.h"

#include "LabelRecord.h"
#include "LabelTable.h"
#include "data/AliasConfig.h"
#include "support/FixtureCheck.h"

#include <QSqlError>
#include <QSqlQuery>

// Qt keeps connection names in one program-wide list, so the object's address keeps two live
// fixtures apart. The old TABLEDB_CONFIG is read here because the body overwrites it.
LabelFixture::LabelFixture(const QStringList& names)
    : name(fields[LabelRecord::LabelName])
    , height(fields[LabelRecord::Height])
    , across(fields[LabelRecord::Across])
    , feed(fields[LabelRecord::ContinuousFeed])
    , otherName_(QStringLiteral("other-%1").arg(quintptr(this)))
    , previousConfig_(qgetenv("TABLEDB_CONFIG")) {
    qputenv("TABLEDB_CONFIG", ConfigPath().toLocal8Bit());
    QString error;
    Require(LabelTable::Create(dir_.path(), &error), error);
    Require(AliasConfig::Define(QStringLiteral("HLVDB"), dir_.path()), ConfigPath());
    // One transaction for all the rows; otherwise SQLite would commit each insert by itself, which
    // is slow for the thousands of names some tests pass.
    Require(OtherExec(QStringLiteral("BEGIN")) == 0, QStringLiteral("BEGIN"));
    // Values in the record's column order.
    for (const QString& label : names)
        Require(OtherExec(QStringLiteral("INSERT INTO LABELDEF VALUES (?, 1.5, 1.5, 1.5, 1.5, 1.5, "
                                         "1.5, 2, 2, 1)"),
                          {label}) == 0,
                label);
    Require(OtherExec(QStringLiteral("COMMIT")) == 0, QStringLiteral("COMMIT"));

    table.setObjectName(QStringLiteral("TblLabel"));
    table.setDatabaseName(QStringLiteral("HLVDB"));
    table.setTableName(LabelTable::FileName());
    source.setDataSet(&table);
}

LabelFixture::~LabelFixture() {
    if (QSqlDatabase::contains(otherName_)) {
        // The handle is a temporary that is gone when the statement ends, as removeDatabase needs
        // no handle left in use.
        QSqlDatabase::database(otherName_).close();
        QSqlDatabase::removeDatabase(otherName_);
    }
    qputenv("TABLEDB_CONFIG", previousConfig_);
}

QString LabelFixture::TablePath() const {
    return dir_.filePath(LabelTable::FileName());
}
QString LabelFixture::ConfigPath() const {
    return dir_.filePath(QStringLiteral("aliases.ini"));
}

QSqlDatabase LabelFixture::Other() {
    // Reused because addDatabase with a name already taken would replace the open connection.
    if (QSqlDatabase::contains(otherName_))
        return QSqlDatabase::database(otherName_);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName_);
    db.setDatabaseName(TablePath());
    Require(db.open(), db.lastError().text());
    return db;
}

QStringList LabelFixture::StoredNames() {
    QSqlQuery query(Other());
    Require(
        query.exec(
            QStringLiteral("SELECT %1 FROM LABELDEF ORDER BY %1").arg(LabelRecord::Key.Quoted())),
        query.lastError().text());
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

int LabelFixture::OtherExec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(Other());
    Require(query.prepare(sql), sql + QStringLiteral(": ") + query.lastError().text());
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return 0;
    return query.lastError().nativeErrorCode().toInt();
}
