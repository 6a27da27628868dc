#include "TableStore.h"

#include "EngineErrors.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>

namespace {

// Long enough for another program's short transaction, short enough not to freeze the window.
constexpr int BusyTimeoutMs = 1000;
// Room for the key index of a large table, so that positions are counted in memory.
constexpr int CacheKiB = 16384;

QString Quoted(const QString& identifier) {
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The field kind a declared column type stands for, as SQLite reads declared types.
StoreColumn ColumnOf(const QString& name, const QString& declared) {
    StoreColumn column{name, std::nullopt, 0};
    const QString type = declared.toUpper();
    static const QRegularExpression sized(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    if (type.contains(QLatin1String("CHAR")) || type.contains(QLatin1String("TEXT"))) {
        const auto match = sized.match(type);
        if (match.hasMatch()) {
            column.kind = TFieldType::ftString;
            column.size = match.captured(1).toInt();
        }
    } else if (type.contains(QLatin1String("BOOL"))) {
        column.kind = TFieldType::ftBoolean;
    } else if (type.contains(QLatin1String("INT"))) {
        column.kind = TFieldType::ftInteger;
    } else if (type.contains(QLatin1String("REAL")) || type.contains(QLatin1String("FLOA")) ||
               type.contains(QLatin1String("DOUB"))) {
        column.kind = TFieldType::ftFloat;
    }
    return column;
}

QString NextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("tabledb-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

TableStore::TableStore(const QString& filePath, const QString& tableName)
    : filePath_(filePath)
    , connectionName_(NextConnectionName()) {
    const QFileInfo file(filePath);
    if (file.isDir())
        throw EngineErrors::NotATable(filePath, QStringLiteral("it is a folder"));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // A URI in read-write mode: SQLite neither creates a missing file nor refuses a
    // write-protected one, which it opens for reading only.
    db_.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    db_.setDatabaseName(QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=rw"));
    try {
        if (!db_.open())
            throw EngineErrors::FromSql(db_.lastError(), filePath_, QString(), QVariant());
        ReadColumns(tableName);
        readOnly_ = !file.isWritable();
        QSqlQuery cache = Prepared(QStringLiteral("PRAGMA cache_size = -%1").arg(CacheKiB));
        Exec(cache, QVariant());
        ChangedByOthers();
    } catch (...) {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

TableStore::~TableStore() {
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void TableStore::ReadColumns(const QString& tableName) {
    QSqlQuery kind = Prepared(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? "
                                             "COLLATE NOCASE AND type IN ('table', 'view')"));
    kind.addBindValue(tableName);
    Exec(kind, QVariant());
    const bool found = kind.next();
    const QString type = found ? kind.value(0).toString() : QString();
    kind.finish();
    if (type != QLatin1String("table"))
        throw EngineErrors::NotATable(
            filePath_, QStringLiteral("the database holds no table %1").arg(tableName));

    table_ = Quoted(tableName);
    QSqlQuery info = Prepared(QStringLiteral("PRAGMA table_info(%1)").arg(table_));
    Exec(info, QVariant());
    QStringList quoted;
    while (info.next()) {
        columns_.push_back(ColumnOf(info.value(QStringLiteral("name")).toString(),
                                    info.value(QStringLiteral("type")).toString()));
        quoted << Quoted(columns_.back().name);
        // "pk": the column's place in the primary key, counted from 1; 0 outside the key.
        if (info.value(QStringLiteral("pk")).toInt() == 1)
            keyColumn_ = static_cast<int>(columns_.size()) - 1;
    }
    info.finish();
    if (keyColumn_ < 0)
        throw EngineErrors::NotATable(
            filePath_, QStringLiteral("the table %1 has no single-column key").arg(tableName));
    columnList_ = quoted.join(QLatin1Char(','));
    key_ = quoted[keyColumn_];
}

QSqlQuery TableStore::Prepared(const QString& sql) {
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EngineErrors::FromSql(query.lastError(), filePath_, QString(), QVariant());
    return query;
}

void TableStore::Exec(QSqlQuery& query, const QVariant& key) {
    if (!query.exec()) {
        const QSqlError error = query.lastError();
        query.finish();
        throw EngineErrors::FromSql(error, filePath_, KeyName(), key);
    }
}

std::vector<Record> TableStore::ReadRecords(QSqlQuery& query) {
    std::vector<Record> records;
    const int width = static_cast<int>(columns_.size());
    while (query.next()) {
        Record record(width);
        for (int i = 0; i < width; ++i)
            record[i] = query.value(i);
        records.push_back(std::move(record));
    }
    query.finish();
    return records;
}

int TableStore::ReadInt(QSqlQuery& query, const QVariant& key) {
    Exec(query, key);
    const int value = query.next() ? query.value(0).toInt() : 0;
    query.finish();
    return value;
}

int TableStore::Count() {
    QSqlQuery query = Prepared(QStringLiteral("SELECT count(*) FROM %1").arg(table_));
    return ReadInt(query, QVariant());
}

std::vector<Record> TableStore::Fetch(int offset, int limit) {
    // The offset is walked on the key index alone; the records are then read from that key on.
    QVariant from;
    if (offset > 0) {
        QSqlQuery key = Prepared(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(key_, table_));
        key.addBindValue(offset);
        Exec(key, QVariant());
        if (!key.next()) {
            key.finish();
            return {};
        }
        from = key.value(0);
        key.finish();
    }
    QSqlQuery query = Prepared(
        from.isNull()
            ? QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 LIMIT ?").arg(columnList_, table_, key_)
            : QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= ? ORDER BY %3 "
                             "LIMIT ?")
                  .arg(columnList_, table_, key_));
    if (!from.isNull())
        query.addBindValue(from);
    query.addBindValue(limit);
    Exec(query, QVariant());
    return ReadRecords(query);
}

std::optional<Record> TableStore::FetchOne(const QString& where, const QString& order,
                                           const QVariant& key) {
    QSqlQuery query = Prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                   .arg(columnList_, table_, where, order));
    if (!key.isNull())
        query.addBindValue(key);
    Exec(query, key);
    auto records = ReadRecords(query);
    if (records.empty())
        return std::nullopt;
    return std::move(records.front());
}

std::optional<Record> TableStore::FetchByKey(const QVariant& key) {
    return FetchOne(key.isNull() ? key_ + QStringLiteral(" IS NULL")
                                 : key_ + QStringLiteral(" = ?"),
                    key_, key);
}

std::optional<Record> TableStore::FetchNext(const QVariant& key) {
    // Every text sorts after a null key.
    return FetchOne(key.isNull() ? key_ + QStringLiteral(" IS NOT NULL")
                                 : key_ + QStringLiteral(" > ?"),
                    key_, key);
}

std::optional<Record> TableStore::FetchPrior(const QVariant& key) {
    if (key.isNull())
        return std::nullopt;
    // Two look-ups: with an OR SQLite would sort every earlier record to find the last.
    auto prior = FetchOne(key_ + QStringLiteral(" < ?"), key_ + QStringLiteral(" DESC"), key);
    return prior ? prior : FetchByKey(QVariant());
}

int TableStore::PositionOf(const QVariant& key) {
    if (key.isNull())
        return 0;
    const qint64 version = DataVersion();
    if (version != anchorsVersion_) {
        anchors_.Drop();
        anchorsVersion_ = version;
    }
    if (!anchors_.Built())
        BuildAnchors();
    // Counting index entries is what costs: count from the nearest sampled key before this one.
    if (const KeyAnchors::Anchor* anchor = anchors_.Below(key)) {
        QSqlQuery query = Prepared(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 >= ? AND %2 < ?").arg(table_, key_));
        query.addBindValue(anchor->key);
        query.addBindValue(key);
        return anchor->before + ReadInt(query, key);
    }
    QSqlQuery query = Prepared(QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE %2 < ?) + "
                                              "(SELECT count(*) FROM %1 WHERE %2 IS NULL)")
                                   .arg(table_, key_));
    query.addBindValue(key);
    return ReadInt(query, key);
}

void TableStore::BuildAnchors() {
    // Worth it only where counting from the start costs more than a few sampled look-ups.
    constexpr int Samples = 8;
    constexpr int SmallTable = 8192;
    std::vector<KeyAnchors::Anchor> anchors;
    const int count = Count();
    if (count > SmallTable) {
        QSqlQuery query = Prepared(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(key_, table_));
        for (int i = 1; i < Samples; ++i) {
            const int position = static_cast<int>(qint64{count} * i / Samples);
            query.addBindValue(position);
            Exec(query, QVariant());
            if (query.next())
                anchors.push_back({query.value(0), position});
            query.finish();
        }
    }
    anchors_.Set(std::move(anchors));
}

qint64 TableStore::DataVersion() {
    QSqlQuery query = Prepared(QStringLiteral("PRAGMA data_version"));
    Exec(query, QVariant());
    const qint64 version = query.next() ? query.value(0).toLongLong() : 0;
    query.finish();
    return version;
}

bool TableStore::ChangedByOthers() {
    const qint64 version = DataVersion();
    const bool changed = version != dataVersion_;
    dataVersion_ = version;
    return changed;
}

void TableStore::Insert(const Record& record) {
    QStringList marks;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery query = Prepared(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table_, columnList_, marks.join(QLatin1Char(','))));
    for (const QVariant& value : record)
        query.addBindValue(value);
    Exec(query, record[keyColumn_]);
    query.finish();
    anchors_.Shift(record[keyColumn_], 1);
}

void TableStore::Update(const Record& stored, const Record& changed) {
    // One statement that writes only while every stored value is still the one that was read.
    QStringList assignments;
    QStringList unchanged;
    for (const StoreColumn& column : columns_) {
        assignments << Quoted(column.name) + QStringLiteral(" = ?");
        unchanged << Quoted(column.name) + QStringLiteral(" IS ?");
    }
    QSqlQuery query = Prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IS ? AND %4")
                                   .arg(table_, assignments.join(QLatin1Char(',')), key_,
                                        unchanged.join(QStringLiteral(" AND "))));
    for (const QVariant& value : changed)
        query.addBindValue(value);
    query.addBindValue(stored[keyColumn_]);
    for (const QVariant& value : stored)
        query.addBindValue(value);
    Exec(query, changed[keyColumn_]);
    const int written = query.numRowsAffected();
    query.finish();
    if (written > 0) {
        anchors_.Shift(stored[keyColumn_], -1);
        anchors_.Shift(changed[keyColumn_], 1);
        return;
    }
    if (FetchByKey(stored[keyColumn_]))
        throw EngineErrors::RecordChanged(filePath_, KeyName(), stored[keyColumn_]);
    throw EngineErrors::RecordDeleted(filePath_, KeyName(), stored[keyColumn_]);
}

bool TableStore::Remove(const QVariant& key) {
    QSqlQuery query = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2 IS ?").arg(table_, key_));
    query.addBindValue(key);
    Exec(query, key);
    const bool removed = query.numRowsAffected() > 0;
    query.finish();
    if (removed)
        anchors_.Shift(key, -1);
    return removed;
}
