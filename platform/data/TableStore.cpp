/*
 * Runs the SQL behind one table over its own SQLite connection: the constructor opens the file,
 * reads the columns and finds the single key column, and the quoted names kept from that build
 * every later statement. Reads and writes share one path: Prepared() makes a statement, Exec()
 * runs it, Next() steps through it, and an engine error leaves as an exception. Records are
 * addressed by key and not by row number, so walks, counts and positions are comparisons on the
 * key column. A null key fails those comparisons yet sorts first, which is why so many methods
 * treat it separately.
 */
#include "TableStore.h"

#include "EngineErrors.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QUrl>
#include <algorithm>

namespace {

// Long enough for another program's short transaction, short enough not to freeze the window.
constexpr int BusyTimeoutMs = 1000;
// Rows are read by key seeks of a few pages each: a small page cache keeps a large table cheap.
constexpr int CacheKiB = 512;

// Doubling the inner quotes keeps any name a single identifier: a"b becomes "a""b". Table and
// column names cannot be bound as parameters, so they must pass through here before entering a
// statement.
QString Quoted(const QString& identifier) {
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The field kind a declared column type stands for, as SQLite reads declared types.
StoreColumn ColumnOf(const QString& name, const QString& declared) {
    // The kind stays none unless a branch below sets it, and a text type without a length also
    // keeps none: VARCHAR(40) gives a string of 40 characters, plain TEXT gives no kind.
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

// Qt keeps connections in one registry for the whole process, and adding a name twice replaces the
// earlier connection. The atomic counter gives each store a different name, even when stores are
// created on several threads.
QString NextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("tabledb-%1").arg(counter.fetchAndAddRelaxed(1));
}

} // namespace

TableStore::TableStore(const QString& filePath, const QString& tableName)
    : filePath_(filePath)
    , connectionName_(NextConnectionName()) {
    const QFileInfo file(filePath);
    // Tested before the connection is registered, so this throw leaves nothing to undo.
    if (file.isDir())
        throw EngineErrors::NotATable(filePath, QStringLiteral("it is a folder"));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName_);
    // A URI in read-write mode: SQLite neither creates a missing file nor refuses a
    // write-protected one, which it opens for reading only.
    db_.setConnectOptions(
        QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    // Full encoding turns a ? or # in the path into %3F or %23; left as they are, they would end
    // the path and start the URI's query or fragment.
    db_.setDatabaseName(QUrl::fromLocalFile(filePath).toString(QUrl::FullyEncoded) +
                        QStringLiteral("?mode=rw"));
    try {
        if (!db_.open())
            throw EngineErrors::FromSql(db_.lastError(), filePath_, QString(), QVariant());
        ReadColumns(tableName);
        readOnly_ = !file.isWritable();
        // A negative cache_size is read as KiB, a positive one as a number of pages.
        QSqlQuery cache = Prepared(QStringLiteral("PRAGMA cache_size = -%1").arg(CacheKiB));
        Exec(cache, QVariant());
        // Called for its side effect: it stores the current data version, so that the first later
        // call compares with the state at opening and not with the initial 0.
        ChangedByOthers();
    } catch (...) {
        // A constructor that throws gets no destructor call, so the connection is taken down here.
        // The handle is emptied first because removeDatabase() expects no live handle on the
        // connection; the queries of the try block are already destroyed by then.
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName_);
        throw;
    }
}

TableStore::~TableStore() {
    // Same order as in the constructor's failure path: the member handle must let go before the
    // name is removed. Queries are locals of the methods, so none is left at this point.
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName_);
}

void TableStore::ReadColumns(const QString& tableName) {
    // A view is looked up too, but its type then fails the test for a table. The type is copied
    // out before finish() because the row's values are gone afterwards.
    QSqlQuery kind = Prepared(QStringLiteral("SELECT type FROM sqlite_master WHERE name = ? "
                                             "COLLATE NOCASE AND type IN ('table', 'view')"));
    kind.addBindValue(tableName);
    Exec(kind, QVariant());
    const bool found = Next(kind);
    const QString type = found ? kind.value(0).toString() : QString();
    kind.finish();
    if (type != QLatin1String("table"))
        throw EngineErrors::NotATable(
            filePath_, QStringLiteral("the database holds no table %1").arg(tableName));

    table_ = Quoted(tableName);
    QSqlQuery info = Prepared(QStringLiteral("PRAGMA table_info(%1)").arg(table_));
    Exec(info, QVariant());
    QStringList quoted;
    // PRIMARY KEY (a, b) numbers its columns 1 and 2, giving a count of 2; a table without a
    // primary key gives 0. Both are refused below, before keyColumn_ is used as an index.
    int keyColumns = 0;
    while (Next(info)) {
        columns_.push_back(ColumnOf(info.value(QStringLiteral("name")).toString(),
                                    info.value(QStringLiteral("type")).toString()));
        quoted << Quoted(columns_.back().name);
        // "pk": the column's place in the primary key, counted from 1; 0 outside the key.
        const int keyPlace = info.value(QStringLiteral("pk")).toInt();
        keyColumns += keyPlace > 0 ? 1 : 0;
        if (keyPlace == 1)
            keyColumn_ = static_cast<int>(columns_.size()) - 1;
    }
    info.finish();
    // A key of several columns lets one value stand in several records.
    if (keyColumns != 1)
        throw EngineErrors::NotATable(
            filePath_, QStringLiteral("the table %1 has no single-column key").arg(tableName));
    // The list follows the order of columns_, so value i of a selected row, element i of a Record
    // and columns_[i] are the same column. ReadRecords(), Insert() and Update() depend on this.
    columnList_ = quoted.join(QLatin1Char(','));
    key_ = quoted[keyColumn_];
}

QSqlQuery TableStore::Prepared(const QString& sql) {
    QSqlQuery query(db_);
    // Forward-only keeps Qt from caching rows already passed; it has to be set before the
    // statement runs. Callers can therefore only step onward with Next().
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw EngineErrors::FromSql(query.lastError(), filePath_, QString(), QVariant());
    return query;
}

void TableStore::Exec(QSqlQuery& query, const QVariant& key) {
    if (!query.exec()) {
        // Copied before finish(), which can clear the query's error. The key takes no part in
        // running the statement, it only goes into the error.
        const QSqlError error = query.lastError();
        query.finish();
        throw EngineErrors::FromSql(error, filePath_, KeyName(), key);
    }
}

bool TableStore::Next(QSqlQuery& query) {
    if (query.next())
        return true;
    // The driver ends the rows on a failed read as it does at their end.
    const QSqlError error = query.lastError();
    // No error means a plain end of rows. The statement is then left for the caller to finish,
    // whereas the failure path below finishes it before raising.
    if (!error.isValid())
        return false;
    query.finish();
    throw EngineErrors::FromSql(error, filePath_, QString(), QVariant());
}

// Takes all rows into memory and finishes the statement before returning. The query must select
// columnList_, since the values are read by column index.
std::vector<Record> TableStore::ReadRecords(QSqlQuery& query) {
    std::vector<Record> records;
    const int width = static_cast<int>(columns_.size());
    while (Next(query)) {
        Record record(width);
        for (int i = 0; i < width; ++i)
            record[i] = query.value(i);
        records.push_back(std::move(record));
    }
    query.finish();
    return records;
}

// A result without a row counts as 0.
int TableStore::ReadInt(QSqlQuery& query, const QVariant& key) {
    Exec(query, key);
    const int value = Next(query) ? query.value(0).toInt() : 0;
    query.finish();
    return value;
}

int TableStore::Count() {
    QSqlQuery query = Prepared(QStringLiteral("SELECT count(*) FROM %1").arg(table_));
    return ReadInt(query, QVariant());
}

// from itself is excluded, skip passes over the rows nearest to it, and the result is in ascending
// order in both directions. With keys 1 to 10, from 8, down, skip 2 and limit 3, the rows 7 and 6
// are passed and 3, 4, 5 returned. Without from, the walk starts at the first record, or at the
// last when going down.
std::vector<Record> TableStore::Walk(const std::optional<QVariant>& from, bool down, int skip,
                                     int limit) {
    // Every text sorts after a null key: nothing comes before it.
    if (down && from && from->isNull())
        return {};
    QString where;
    // A comparison with null matches no row, so walking up from the null key asks for every key
    // that is not null instead.
    if (from)
        where = from->isNull() ? QStringLiteral("WHERE %1 IS NOT NULL").arg(key_)
                               : QStringLiteral("WHERE %1 %2 ?").arg(key_, down ? "<" : ">");
    const QString order = key_ + (down ? QStringLiteral(" DESC") : QString());
    if (skip > 0) {
        // The skipped rows are walked on the key index alone, not read.
        QSqlQuery last =
            Prepared(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 LIMIT 1 OFFSET ?")
                         .arg(key_, table_, where, order));
        if (from && !from->isNull())
            last.addBindValue(*from);
        // OFFSET skip - 1 lands on the last row to be skipped: 6 in the example above. Its key
        // becomes the new exclusive start, so the second call has nothing to skip and goes no
        // deeper.
        last.addBindValue(skip - 1);
        Exec(last, QVariant());
        if (!Next(last))
            return {};
        const QVariant skipped = last.value(0);
        last.finish();
        return Walk(skipped, down, 0, limit);
    }
    QSqlQuery query = Prepared(QStringLiteral("SELECT %1 FROM %2 %3 ORDER BY %4 LIMIT ?")
                                   .arg(columnList_, table_, where, order));
    if (from && !from->isNull())
        query.addBindValue(*from);
    query.addBindValue(limit);
    Exec(query, QVariant());
    std::vector<Record> records = ReadRecords(query);
    if (!down)
        return records;
    // The descending order was needed for LIMIT to keep the rows nearest to from; callers get them
    // in key order.
    std::reverse(records.begin(), records.end());
    // A null key fails every comparison: walking down from a key, it comes last.
    if (from && static_cast<int>(records.size()) < limit) {
        if (auto null = FetchByKey(QVariant()))
            records.insert(records.begin(), std::move(*null));
    }
    return records;
}

std::optional<Record> TableStore::FetchOne(const QString& where, const QString& order,
                                           const QVariant& key) {
    QSqlQuery query = Prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                                   .arg(columnList_, table_, where, order));
    // A null key is not bound, so where must hold one placeholder for a key with a value and none
    // for a null key.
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
    // With no smaller key left, the record with the null key is the only one that can come before.
    return prior ? prior : FetchByKey(QVariant());
}

// below must not sort after key, or the range is empty and below's own position comes back. If
// below is key 500 at position 99 and the keys 500, 502 and 505 precede 510, the count is 3 and
// 510 stands at 102.
int TableStore::PositionOf(const QVariant& key, const std::optional<RowBlocks::Anchor>& below) {
    if (key.isNull())
        return 0;
    // Counting index entries is what costs: count from the known key before this one.
    if (below && !below->key.isNull()) {
        QSqlQuery query = Prepared(
            QStringLiteral("SELECT count(*) FROM %1 WHERE %2 >= ? AND %2 < ?").arg(table_, key_));
        query.addBindValue(below->key);
        query.addBindValue(key);
        return below->position + ReadInt(query, key);
    }
    // Counts from the start of the table. The null key fails the first comparison though it sorts
    // before key, so the second count adds it.
    QSqlQuery query = Prepared(QStringLiteral("SELECT (SELECT count(*) FROM %1 WHERE %2 < ?) + "
                                              "(SELECT count(*) FROM %1 WHERE %2 IS NULL)")
                                   .arg(table_, key_));
    query.addBindValue(key);
    return ReadInt(query, key);
}

// The inner LIMIT stops the walk at cap rows, which bounds the cost on a large table. With a cap
// of 5, four rows return 4, while five or more return none. A null from would match nothing and
// count as 0, so Surveyed() tests for it beforehand.
std::optional<int> TableStore::CountFrom(const QVariant& from, const std::optional<QVariant>& to,
                                         int cap) {
    QSqlQuery query =
        Prepared(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM %1 WHERE %2 >= ? %3 LIMIT ?)")
                     .arg(table_, key_, to ? QStringLiteral("AND %1 < ?").arg(key_) : QString()));
    query.addBindValue(from);
    if (to)
        query.addBindValue(*to);
    query.addBindValue(cap);
    const int counted = ReadInt(query, from);
    return counted < cap ? std::optional(counted) : std::nullopt;
}

// A step of 100 gives the positions 99, 199, 299 and so on, and a table shorter than step gives no
// samples. step must be at least 1 for the positions to advance.
std::vector<RowBlocks::Anchor> TableStore::Samples(int step) {
    std::vector<RowBlocks::Anchor> samples;
    QSqlQuery first = Prepared(
        QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 LIMIT 1 OFFSET ?").arg(key_, table_));
    QSqlQuery next =
        Prepared(QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? ORDER BY %1 LIMIT 1 OFFSET ?")
                     .arg(key_, table_));
    QSqlQuery* query = &first;
    query->addBindValue(step - 1);
    for (int position = step - 1;; position += step) {
        Exec(*query, QVariant());
        if (!Next(*query))
            break;
        samples.push_back({query->value(0), position});
        query->finish();
        // From the second sample on, the same prepared statement is run again, starting after the
        // last key found. Binding starts over at the first placeholder after each run, so both
        // values are given every time.
        query = &next;
        query->addBindValue(samples.back().key);
        query->addBindValue(step - 1);
    }
    query->finish();
    return samples;
}

// With 250 records and a step of 100 the last sample is at 199; counting from it, itself included,
// gives 51, and 199 + 51 = 250. The cap of step + 1 leaves room for the sample and the step - 1
// keys that can follow. With no usable sample, or when rows added meanwhile reach the cap, Count()
// counts the whole table.
TableStore::Survey TableStore::Surveyed(int step) {
    Survey survey{0, Samples(step)};
    // Fewer than step keys follow the last sample; a null key (which sorts first) ends the walk.
    std::optional<int> rest;
    if (!survey.samples.empty() && !survey.samples.back().key.isNull())
        rest = CountFrom(survey.samples.back().key, std::nullopt, step + 1);
    survey.count = rest ? survey.samples.back().position + *rest : Count();
    return survey;
}

// SQLite changes this number when another connection commits, not for commits of this one, so the
// store's own writes do not show up as foreign changes.
qint64 TableStore::DataVersion() {
    QSqlQuery query = Prepared(QStringLiteral("PRAGMA data_version"));
    Exec(query, QVariant());
    const qint64 version = Next(query) ? query.value(0).toLongLong() : 0;
    query.finish();
    return version;
}

bool TableStore::ChangedByOthers() {
    const qint64 version = DataVersion();
    const bool changed = version != dataVersion_;
    // Saved on every call, so a change is reported once; a caller that ignores a true result will
    // not be told again.
    dataVersion_ = version;
    return changed;
}

// record must hold one value for each column, in the order of columns_, including columns whose
// kind is none.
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
}

void TableStore::Update(const Record& stored, const Record& changed) {
    // One statement that writes only while every stored value is still the one that was read.
    QStringList assignments;
    QStringList unchanged;
    for (const StoreColumn& column : columns_) {
        assignments << Quoted(column.name) + QStringLiteral(" = ?");
        unchanged << Quoted(column.name) + QStringLiteral(" IS ?");
    }
    // All the texts go in through one arg() call, which replaces in a single pass, so a column
    // name containing %1 is not itself replaced. IS is used instead of = because it also matches
    // null with null.
    QSqlQuery query = Prepared(QStringLiteral("UPDATE %1 SET %2 WHERE %3 IS ? AND %4")
                                   .arg(table_, assignments.join(QLatin1Char(',')), key_,
                                        unchanged.join(QStringLiteral(" AND "))));
    // The binding order follows the statement: new values, stored key, stored values. Three
    // columns make 3 + 1 + 3 = 7 values.
    for (const QVariant& value : changed)
        query.addBindValue(value);
    query.addBindValue(stored[keyColumn_]);
    for (const QVariant& value : stored)
        query.addBindValue(value);
    // The error gets the new key, since a changed key is the one that can collide with another
    // record.
    Exec(query, changed[keyColumn_]);
    const int written = query.numRowsAffected();
    query.finish();
    if (written > 0)
        return;
    // SQLite counts a matched row even if its values stay the same, so 0 means that no row
    // matched. Looking for the stored key then tells a record altered by someone else from one
    // that is gone.
    if (FetchByKey(stored[keyColumn_]))
        throw EngineErrors::RecordChanged(filePath_, KeyName(), stored[keyColumn_]);
    throw EngineErrors::RecordDeleted(filePath_, KeyName(), stored[keyColumn_]);
}

bool TableStore::Remove(const QVariant& key) {
    // Compares the key alone, unlike Update(): a record whose other columns have changed since it
    // was read is deleted too. IS lets a null key find its record.
    QSqlQuery query = Prepared(QStringLiteral("DELETE FROM %1 WHERE %2 IS ?").arg(table_, key_));
    query.addBindValue(key);
    Exec(query, key);
    const bool removed = query.numRowsAffected() > 0;
    query.finish();
    return removed;
}
