#pragma once

#include "Record.h"
#include "RowBlocks.h"
#include "TField.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

struct StoreColumn {
    QString name;
    std::optional<TFieldType> kind; // none: a column of a kind the fields cannot show
    int size = 0;                   // characters of a text column
};

// The SQLite side of a table: one connection, records in key order, and every change as one
// short statement. No statement stays open between calls, so no lock outlives an operation.
class TableStore {
public:
    // Opens an existing table file; never creates one. Raises EDBEngineError.
    TableStore(const QString& filePath, const QString& tableName);
    ~TableStore();
    TableStore(const TableStore&) = delete;
    TableStore& operator=(const TableStore&) = delete;

    const QString& FilePath() const { return filePath_; }
    bool ReadOnly() const { return readOnly_; }
    const std::vector<StoreColumn>& Columns() const { return columns_; }
    int KeyColumn() const { return keyColumn_; }
    QString KeyName() const { return columns_[keyColumn_].name; }

    int Count();
    // Records in key order by a walk on the key index; see RowBlocks::Loader.
    std::vector<Record> Walk(const std::optional<QVariant>& from, bool down, int skip, int limit);
    std::optional<Record> FetchByKey(const QVariant& key);
    // The first record whose key sorts after key, or the last one before it.
    std::optional<Record> FetchNext(const QVariant& key);
    std::optional<Record> FetchPrior(const QVariant& key);
    // The number of records whose key sorts before key, counted from a known key before it.
    int PositionOf(const QVariant& key, const std::optional<RowBlocks::Anchor>& below);
    // The number of keys from from on (before to, when given) when fewer than cap.
    std::optional<int> CountFrom(const QVariant& from, const std::optional<QVariant>& to, int cap);
    struct Survey {
        int count;
        std::vector<RowBlocks::Anchor> samples;
    };
    // The number of records, and every step-th key with its position, from one walk of the key
    // index.
    Survey Surveyed(int step);
    // True when another connection committed a change since the last call.
    bool ChangedByOthers();

    void Insert(const Record& record);
    // Stores changed over stored, refusing when the stored record is no longer as it was read.
    void Update(const Record& stored, const Record& changed);
    // False when the record was already gone.
    bool Remove(const QVariant& key);

private:
    void ReadColumns(const QString& tableName);
    QSqlQuery Prepared(const QString& sql);
    void Exec(QSqlQuery& query, const QVariant& key);
    // The next row; raises when the engine fails to read it.
    bool Next(QSqlQuery& query);
    std::vector<Record> ReadRecords(QSqlQuery& query);
    std::optional<Record> FetchOne(const QString& where, const QString& order, const QVariant& key);
    int ReadInt(QSqlQuery& query, const QVariant& key);
    qint64 DataVersion();
    // Every step-th key with its position, each found by walking on from the one before.
    std::vector<RowBlocks::Anchor> Samples(int step);

    QString filePath_;
    QString connectionName_;
    QSqlDatabase db_;
    bool readOnly_ = false;
    std::vector<StoreColumn> columns_;
    int keyColumn_ = -1;
    QString table_;      // quoted table name
    QString columnList_; // quoted column names, comma-separated
    QString key_;        // quoted key column name
    qint64 dataVersion_ = 0;
};
