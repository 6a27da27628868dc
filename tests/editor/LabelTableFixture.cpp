#include "LabelTableFixture.h"

#include "LabelTable.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

namespace {

const QString kColumns = QStringLiteral(
    "\"Label Name\", \"Left Margin\", \"Top Margin\", \"Height\", \"Width\", \"Horizontal Gap\", "
    "\"Vertical Gap\", \"Across\", \"Down\", \"Continuous Feed\"");

template <typename F> void withConnection(const QString& path, F&& use) {
    const QString name = QStringLiteral("fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        use(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void run(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    QVERIFY2(query.prepare(sql), qPrintable(query.lastError().text()));
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

} // namespace

LabelTableFixture::Row LabelTableFixture::label(const QString& name, double length, int count,
                                                bool feed) {
    return {name, length, length, length, length, length, length, count, count, feed};
}

LabelTableFixture::LabelTableFixture()
    : configPath_(dir_.filePath(QStringLiteral("aliases.ini")))
    , previousConfig_(qgetenv("TABLEDB_CONFIG")) {
    QFile config(configPath_);
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write("[HLVDB]\npath=" + dir_.path().toUtf8() + "\n");
    qputenv("TABLEDB_CONFIG", configPath_.toUtf8());
}

LabelTableFixture::~LabelTableFixture() {
    qputenv("TABLEDB_CONFIG", previousConfig_);
}

void LabelTableFixture::createTable(const QList<Row>& rows) {
    QString error;
    QVERIFY2(LabelTable::Create(dir_.path(), &error), qPrintable(error));
    insert(rows);
}

void LabelTableFixture::dropAlias() {
    QFile config(configPath_);
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
}

QString LabelTableFixture::tablePath() const {
    return dir_.filePath(LabelTable::FileName());
}

QList<LabelTableFixture::Row> LabelTableFixture::storedRows() const {
    QList<Row> rows;
    withConnection(tablePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        QVERIFY(query.exec(
            QStringLiteral("SELECT %1 FROM LABELDEF ORDER BY \"Label Name\"").arg(kColumns)));
        while (query.next()) {
            Row row;
            for (int column = 0; column < 10; ++column) {
                row.append(query.value(column));
            }
            rows.append(row);
        }
    });
    return rows;
}

QStringList LabelTableFixture::storedNames() const {
    QStringList names;
    for (const Row& row : storedRows()) {
        names.append(row[0].toString());
    }
    return names;
}

void LabelTableFixture::exec(const QString& sql, const QVariantList& values) const {
    withConnection(tablePath(), [&](QSqlDatabase& db) { run(db, sql, values); });
}

void LabelTableFixture::createHandMadeTable(const QList<Row>& rows) {
    exec(QStringLiteral(
        "CREATE TABLE LABELDEF (\"Label Name\" VARCHAR(40) PRIMARY KEY, \"Left Margin\" DOUBLE, "
        "\"Top Margin\" DOUBLE, \"Height\" DOUBLE, \"Width\" DOUBLE, \"Horizontal Gap\" DOUBLE, "
        "\"Vertical Gap\" DOUBLE, \"Across\" INTEGER, \"Down\" INTEGER, "
        "\"Continuous Feed\" BOOLEAN)"));
    insert(rows);
}

void LabelTableFixture::insert(const QList<Row>& rows) const {
    for (const Row& row : rows) {
        exec(QStringLiteral("INSERT INTO LABELDEF (%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(kColumns),
             row);
    }
}
