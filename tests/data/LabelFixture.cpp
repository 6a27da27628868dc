#include "LabelFixture.h"

#include "LabelRecord.h"
#include "LabelTable.h"
#include "data/AliasConfig.h"

#include <QSqlError>
#include <QSqlQuery>

LabelFixture::LabelFixture(const QStringList& names)
    : name(fields[LabelRecord::LabelName])
    , height(fields[LabelRecord::Height])
    , across(fields[LabelRecord::Across])
    , feed(fields[LabelRecord::ContinuousFeed])
    , otherName_(QStringLiteral("other-%1").arg(quintptr(this))) {
    qputenv("TABLEDB_CONFIG", ConfigPath().toLocal8Bit());
    QString error;
    if (!LabelTable::Create(dir_.path(), &error))
        qFatal("%s", qPrintable(error));
    AliasConfig::Define(QStringLiteral("HLVDB"), dir_.path());
    OtherExec(QStringLiteral("BEGIN"));
    for (const QString& label : names)
        OtherExec(QStringLiteral("INSERT INTO LABELDEF VALUES (?, 1.5, 1.5, 1.5, 1.5, 1.5, 1.5, "
                                 "2, 2, 1)"),
                  {label});
    OtherExec(QStringLiteral("COMMIT"));

    table.setObjectName(QStringLiteral("TblLabel"));
    table.setDatabaseName(QStringLiteral("HLVDB"));
    table.setTableName(LabelTable::FileName());
    source.setDataSet(&table);
}

LabelFixture::~LabelFixture() {
    if (QSqlDatabase::contains(otherName_)) {
        QSqlDatabase::database(otherName_).close();
        QSqlDatabase::removeDatabase(otherName_);
    }
}

QString LabelFixture::TablePath() const {
    return dir_.filePath(LabelTable::FileName());
}
QString LabelFixture::ConfigPath() const {
    return dir_.filePath(QStringLiteral("aliases.ini"));
}

QSqlDatabase LabelFixture::Other() {
    if (QSqlDatabase::contains(otherName_))
        return QSqlDatabase::database(otherName_);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), otherName_);
    db.setDatabaseName(TablePath());
    db.open();
    return db;
}

QStringList LabelFixture::StoredNames() {
    QSqlQuery query(Other());
    query.exec(
        QStringLiteral("SELECT %1 FROM LABELDEF ORDER BY %1").arg(LabelRecord::Key.Quoted()));
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

int LabelFixture::OtherExec(const QString& sql, const QVariantList& values) {
    QSqlQuery query(Other());
    query.prepare(sql);
    for (const QVariant& value : values)
        query.addBindValue(value);
    if (query.exec())
        return 0;
    return query.lastError().nativeErrorCode().toInt();
}
