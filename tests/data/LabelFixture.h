#pragma once

#include "LabelFields.h"
#include "data/TDataSource.h"
#include "data/TTable.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

// A label table of its own in a temporary folder, reached through the alias HLVDB of a
// configuration file that TABLEDB_CONFIG points at while the fixture lives, and a TblLabel with
// the record's fields. A fixture that cannot be built stops the test program.
class LabelFixture {
public:
    // Creates the table holding one record for each name (other fields 1.5, 2, true).
    explicit LabelFixture(const QStringList& names = {});
    ~LabelFixture();

    QString Directory() const { return dir_.path(); }
    QString TablePath() const;
    QString ConfigPath() const;

    // Another program's connection to the same file.
    QSqlDatabase Other();
    // The stored names in key order, read by another connection.
    QStringList StoredNames();
    // Runs a statement on the other connection; the SQLite result code, 0 when it succeeds. A
    // statement that cannot be prepared stops the test program.
    int OtherExec(const QString& sql, const QVariantList& values = {});

    TTable table;
    TDataSource source;
    LabelFields fields{&table};
    TField* name;
    TField* height;
    TField* across;
    TField* feed;

private:
    QTemporaryDir dir_;
    QString otherName_;
    QByteArray previousConfig_;
};
