/*
 * Sets up a temporary label table for the editor's tests and reads or changes it behind the
 * editor's back through SQLite. The constructor writes an alias file and points TABLEDB_CONFIG at
 * it, and the destructor puts the old value back; the table itself appears once one of the create
 * methods is called. Reads and writes of rows go through withConnection(), which opens a
 * connection for one piece of work and removes it again. Failures along the way are handed to
 * Require() with the database's or file's error text.
 */
#include "LabelTableFixture.h"

#include "LabelRecord.h"
#include "LabelTable.h"
#include "support/FixtureCheck.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Lists the quoted names in the order of LabelRecord::Columns. insert() binds its values in this
// order, and storedRows() reads its results by it.
QString ColumnList() {
    QStringList names;
    for (const LabelRecord::Column* column : LabelRecord::Columns)
        names.append(column->Quoted());
    return names.join(QStringLiteral(", "));
}

// Opens the file under a fixed connection name, passes it to use and removes it afterwards.
// Because the name is shared, calls must not be nested. The inner block ends the life of db before
// removeDatabase(), as Qt warns about a connection that is still in use.
template <typename F> void withConnection(const QString& path, F&& use) {
    const QString name = QStringLiteral("fixture");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        Require(db.open(), db.lastError().text());
        use(db);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Binds the values to the question marks in order, so the text must hold as many as there are
// values. The statement is put in front of the error to show which one failed.
void run(QSqlDatabase& db, const QString& sql, const QVariantList& values) {
    QSqlQuery query(db);
    Require(query.prepare(sql), sql + QStringLiteral(": ") + query.lastError().text());
    for (const QVariant& value : values) {
        query.addBindValue(value);
    }
    Require(query.exec(), sql + QStringLiteral(": ") + query.lastError().text());
}

} // namespace

// Fills the six lengths with one number and both counts with another: with the defaults a row is
// the name, six times 1.0, 2, 2 and false.
LabelTableFixture::Row LabelTableFixture::label(const QString& name, double length, int count,
                                                bool feed) {
    return {name, length, length, length, length, length, length, count, count, feed};
}

// The old value of TABLEDB_CONFIG is read in the initializer list, before the body replaces it.
LabelTableFixture::LabelTableFixture()
    : configPath_(dir_.filePath(QStringLiteral("aliases.ini")))
    , previousConfig_(qgetenv("TABLEDB_CONFIG")) {
    QFile config(configPath_);
    Require(config.open(QIODevice::WriteOnly), configPath_);
    config.write("[HLVDB]\npath=" + dir_.path().toUtf8() + "\n");
    qputenv("TABLEDB_CONFIG", configPath_.toUtf8());
}

LabelTableFixture::~LabelTableFixture() {
    qputenv("TABLEDB_CONFIG", previousConfig_);
}

void LabelTableFixture::createTable(const QList<Row>& rows) {
    QString error;
    Require(LabelTable::Create(dir_.path(), &error), error);
    insert(rows);
}

// Inserts the key column alone. One transaction covers all rows, since SQLite would otherwise
// commit each insert separately, which is slow for many labels.
void LabelTableFixture::createTable(const QStringList& names) {
    createTable();
    withConnection(tablePath(), [&](QSqlDatabase& db) {
        Require(db.transaction(), db.lastError().text());
        for (const QString& name : names)
            run(db,
                QStringLiteral("INSERT INTO LABELDEF (%1) VALUES (?)")
                    .arg(LabelRecord::Key.Quoted()),
                {name});
        Require(db.commit(), db.lastError().text());
    });
}

// Works in two steps: SQLite names the pages, then the file is overwritten directly after that
// connection is closed.
void LabelTableFixture::overwriteKeyIndexPages(int pages) const {
    QList<qint64> leaves;
    qint64 pageSize = 0;
    withConnection(tablePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        // SQLite gives this name to the index it makes for the table's first key constraint. Leaf
        // pages hold the ends of the tree, so its upper levels stay intact.
        Require(query.exec(QStringLiteral("SELECT pageno FROM dbstat WHERE name = "
                                          "'sqlite_autoindex_LABELDEF_1' AND pagetype = 'leaf' "
                                          "ORDER BY pageno")),
                query.lastError().text());
        while (query.next())
            leaves.append(query.value(0).toLongLong());
        Require(query.exec(QStringLiteral("PRAGMA page_size")) && query.next(),
                query.lastError().text());
        pageSize = query.value(0).toLongLong();
    });
    // Keeps some leaves undamaged. With 5 leaves and 2 pages, positions 2 and 3 are overwritten
    // and 0, 1 and 4 remain.
    Require(leaves.size() > pages + 2, QStringLiteral("too few index pages to damage the middle"));
    QFile file(tablePath());
    Require(file.open(QIODevice::ReadWrite), file.errorString());
    for (qint64 page : leaves.mid(leaves.size() / 2, pages)) {
        // SQLite counts pages from 1, so with 4096 bytes a page, page 5 starts at byte 16384.
        Require(file.seek((page - 1) * pageSize) &&
                    file.write(QByteArray(pageSize, '\xa5')) == pageSize,
                file.errorString());
    }
}

// The file stays but is emptied, so HLVDB is no longer defined while the table itself is
// untouched.
void LabelTableFixture::dropAlias() {
    QFile config(configPath_);
    Require(config.open(QIODevice::WriteOnly | QIODevice::Truncate), configPath_);
}

QString LabelTableFixture::tablePath() const {
    return dir_.filePath(LabelTable::FileName());
}

QList<LabelTableFixture::Row> LabelTableFixture::storedRows() const {
    QList<Row> rows;
    withConnection(tablePath(), [&](QSqlDatabase& db) {
        QSqlQuery query(db);
        const QString select = QStringLiteral("SELECT %1 FROM LABELDEF ORDER BY %2")
                                   .arg(ColumnList(), LabelRecord::Key.Quoted());
        Require(query.exec(select), select + QStringLiteral(": ") + query.lastError().text());
        while (query.next()) {
            Row row;
            // column->index serves as the position in the result, so it must agree with the order
            // in which ColumnList() names the columns.
            for (const LabelRecord::Column* column : LabelRecord::Columns) {
                row.append(query.value(column->index));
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

// Spells the table out instead of calling LabelTable::Create(). The table must not exist yet, or
// the statement fails.
void LabelTableFixture::createHandMadeTable(const QList<Row>& rows) {
    exec(QStringLiteral(
        "CREATE TABLE LABELDEF (\"Label Name\" VARCHAR(40) PRIMARY KEY, \"Left Margin\" DOUBLE, "
        "\"Top Margin\" DOUBLE, \"Height\" DOUBLE, \"Width\" DOUBLE, \"Horizontal Gap\" DOUBLE, "
        "\"Vertical Gap\" DOUBLE, \"Across\" INTEGER, \"Down\" INTEGER, "
        "\"Continuous Feed\" BOOLEAN)"));
    insert(rows);
}

// Writes one question mark per column, so a row needs a value for every column. Each row gets its
// own connection and is committed by itself.
void LabelTableFixture::insert(const QList<Row>& rows) const {
    for (const Row& row : rows) {
        exec(QStringLiteral("INSERT INTO LABELDEF (%1) VALUES (%2)")
                 .arg(ColumnList(), QStringList(LabelRecord::Columns.size(), QStringLiteral("?"))
                                        .join(QStringLiteral(", "))),
             row);
    }
}
