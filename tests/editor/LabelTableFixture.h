#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QVariantList>

// A label table of the test's own: a temporary folder with an alias configuration that points
// HLVDB at it (through TABLEDB_CONFIG) and, once created, its LABELDEF.DB. A second connection
// of its own plays the other program that shares the table.
class LabelTableFixture {
public:
    // Values in column order: name, six lengths, across, down, continuous feed.
    using Row = QVariantList;
    static Row label(const QString& name, double length = 1.0, int count = 2, bool feed = false);

    LabelTableFixture();
    ~LabelTableFixture();

    void createTable(const QList<Row>& rows = {});
    // A table of many labels with these names, written in one transaction.
    void createTable(const QStringList& names);
    // Writes garbage over this many leaf pages in the middle of the key's index, as a damaged
    // disk would; the table still opens and its first rows read.
    void overwriteKeyIndexPages(int pages) const;
    // The same table as another tool may make it: the columns' kinds without the file's checks
    // of kind and size.
    void createHandMadeTable(const QList<Row>& rows);
    void dropAlias();
    QString tablePath() const;

    QList<Row> storedRows() const;
    QStringList storedNames() const;
    // Runs one statement as another program would.
    void exec(const QString& sql, const QVariantList& values = {}) const;

private:
    void insert(const QList<Row>& rows) const;

    QTemporaryDir dir_;
    QString configPath_;
    QByteArray previousConfig_;
};
