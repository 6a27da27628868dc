// The row cache on its own, over a list of keys that plays the table: which walk reads each
// block, and rows kept true across inserts, removals and changes.

#include "data/RowBlocks.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <limits>

namespace {

// A sorted list of keys read as the store reads it, each walk written down.
struct KeyList {
    // Must stay sorted, since the loader finds its start by binary search.
    QStringList keys;
    // One line for each call of the loader, such as "k00126 up skip 0 take 64"; "end" means that
    // no start key was given.
    QStringList walks;

    // The function returned holds a pointer to this list, so the list must stay in place while it
    // is used. It gives at most limit rows beyond the start key, after leaving out skip rows.
    RowBlocks::Loader Loader() {
        return [this](const std::optional<QVariant>& from, bool down, int skip, int limit) {
            walks << QStringLiteral("%1 %2 skip %3 take %4")
                         .arg(from ? from->toString() : QStringLiteral("end"),
                              down ? QStringLiteral("down") : QStringLiteral("up"))
                         .arg(skip)
                         .arg(limit);
            // Gives an index next to the key. With equalToo it is the key's own index, used as the
            // end of a walk down; without it, the index after the key, used as the start of a walk
            // up. Either way the start key itself is left out.
            const auto after = [this](const QVariant& key, bool equalToo) {
                const auto bound = equalToo
                                       ? std::lower_bound(keys.begin(), keys.end(), key.toString())
                                       : std::upper_bound(keys.begin(), keys.end(), key.toString());
                return bound - keys.begin();
            };
            // From k00126, at index 63, a walk up with skip 36 starts at 64 + 36 = 100 and ends
            // before 164.
            qsizetype first = (from ? after(*from, false) : 0) + skip;
            qsizetype end = first + limit;
            // From k01872, at index 936, a walk down with skip 0 ends before 936 and starts at
            // 872.
            if (down) {
                end = (from ? after(*from, true) : keys.size()) - skip;
                first = end - limit;
            }
            std::vector<Record> rows;
            // A walk may reach past either end of the list, so the range is cut to it: 64 rows
            // asked of a list of 10 give 10, and an empty list gives none. Rows come out in
            // ascending order for walks down too.
            for (qsizetype i = std::max<qsizetype>(first, 0);
                 i < std::min<qsizetype>(end, keys.size()); ++i)
                rows.push_back({keys[i]});
            return rows;
        };
    }
};

// Padded to five digits so that the text order is the number order.
QString Key(int i) {
    return QStringLiteral("k%1").arg(i, 5, 10, QLatin1Char('0'));
}

// Position i holds the number 2 * i, so k00126 is row 63. The odd numbers stay free.
KeyList Keys(int count) {
    KeyList list;
    for (int i = 0; i < count; ++i)
        list.keys << Key(i * 2);
    return list;
}

} // namespace

class TestRowBlocks : public QObject {
    Q_OBJECT
private slots:
    void readsFromTheNearestKnownKey_data();
    void readsFromTheNearestKnownKey();
    void ownWritesKeepTheRowsTrue();
    void firstRowsReadWithTheEndUnknown_data();
    void firstRowsReadWithTheEndUnknown();
};

void TestRowBlocks::readsFromTheNearestKnownKey_data() {
    QTest::addColumn<QList<int>>("positions"); // read in this order, of 1000 rows
    QTest::addColumn<bool>("sampled");         // every 100th key known beforehand
    QTest::addColumn<QStringList>("walks");
    QTest::newRow("first row") << QList<int>{0, 63} << false
                               << QStringList{"end up skip 0 take 64"};
    // Row 64 follows the last row read, 63, so the walk starts at its key with nothing to skip;
    // row 127 is in the same block.
    QTest::newRow("next block from the last row read")
        << QList<int>{0, 64, 127} << false
        << QStringList{"end up skip 0 take 64", "k00126 up skip 0 take 64"};
    QTest::newRow("last row, down from the end")
        << QList<int>{999, 936} << false << QStringList{"end down skip 0 take 64"};
    // The first walk brings rows 936 to 999, so row 935 is read downwards from k01872, the key of
    // row 936.
    QTest::newRow("page up from the end: down from the first row read")
        << QList<int>{999, 935, 872} << false
        << QStringList{"end down skip 0 take 64", "k01872 down skip 0 take 64"};
    // Row 700 is 300 rows from the end but 636 beyond the first block. Skipping 236 and taking 64
    // reads rows 700 to 763.
    QTest::newRow("far from every row read: from the nearer end")
        << QList<int>{0, 700} << false
        << QStringList{"end up skip 0 take 64", "end down skip 236 take 64"};
    // The walk for row 100 leaves rows 64 to 99 unread. Filling that gap takes 36 rows, so that no
    // row is read twice.
    QTest::newRow("a gap narrower than a block")
        << QList<int>{0, 100, 64} << false
        << QStringList{"end up skip 0 take 64", "k00126 up skip 36 take 64",
                       "k00126 up skip 0 take 36"};
    // Samples lie at rows 499 and 599. Row 550 is nearer to 599, whose key is k01198, and the walk
    // down from it brings rows 535 to 598.
    QTest::newRow("a sampled key nearby")
        << QList<int>{550} << true << QStringList{"k01198 down skip 0 take 64"};
}

void TestRowBlocks::readsFromTheNearestKnownKey() {
    QFETCH(QList<int>, positions);
    QFETCH(bool, sampled);
    QFETCH(QStringList, walks);
    KeyList table = Keys(1000);
    RowBlocks blocks;
    if (sampled) {
        std::vector<RowBlocks::Anchor> samples;
        for (int i = 99; i < 1000; i += 100)
            samples.push_back({table.keys[i], i});
        blocks.SetSamples(std::move(samples));
    }
    for (int position : positions) {
        const Record* row = blocks.At(position, 1000, table.Loader());
        QVERIFY(row);
        QCOMPARE(row->front().toString(), table.keys[position]);
    }
    // The whole list is compared, so a needless extra walk fails the test even when the rows are
    // right.
    QCOMPARE(table.walks, walks);
    QCOMPARE(blocks.At(1000, 1000, table.Loader()), nullptr);
}

void TestRowBlocks::firstRowsReadWithTheEndUnknown_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("leading"); // fewer than a block: the whole table
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("less than a block") << 10 << 10;
    // A full block does not tell whether more rows follow, so a table of exactly this size gives
    // the same figure as a larger one.
    QTest::newRow("a block") << RowBlocks::BlockSize << RowBlocks::BlockSize;
    QTest::newRow("more") << 1000 << RowBlocks::BlockSize;
}

void TestRowBlocks::firstRowsReadWithTheEndUnknown() {
    QFETCH(int, count);
    QFETCH(int, leading);
    KeyList table = Keys(count);
    RowBlocks blocks;
    // The largest int stands for a count not known yet. Row 0 must then be read from the start,
    // and an empty table must give null.
    QCOMPARE(blocks.At(0, std::numeric_limits<int>::max(), table.Loader()) != nullptr, count > 0);
    QCOMPARE(table.walks,
             QStringList{QStringLiteral("end up skip 0 take %1").arg(RowBlocks::BlockSize)});
    QCOMPARE(blocks.Leading(), leading);
    // The last of the leading rows must come from the cache, as the walk count below confirms. For
    // the empty table this asks for position -1 of 0 rows, which must give null.
    QCOMPARE(blocks.At(leading - 1, leading, table.Loader()) != nullptr, count > 0);
    QCOMPARE(table.walks.size(), 1);
}

void TestRowBlocks::ownWritesKeepTheRowsTrue() {
    // Random writes told to the cache as to the table; every row it then gives is the table's.
    KeyList table = Keys(3000);
    RowBlocks blocks;
    std::vector<RowBlocks::Anchor> samples;
    for (int i = 499; i < 3000; i += 500)
        samples.push_back({table.keys[i], i});
    blocks.SetSamples(std::move(samples));
    // The fixed seed repeats the same writes in each run, so a failure can be reproduced.
    QRandomGenerator random(7);
    // At most 400 of the 3000 rows can be removed, so the list never runs empty and the random
    // bounds stay above zero.
    for (int step = 0; step < 400; ++step) {
        const int count = static_cast<int>(table.keys.size());
        const int position = random.bounded(count);
        // Loads the rows around the position first, so that the write below hits rows the cache
        // already holds.
        QVERIFY(blocks.At(position, count, table.Loader()));
        switch (random.bounded(3)) {
        case 0: {
            // The step number makes the key unique, and it sorts between its number and the next:
            // "k00126+5" lies after k00126 and before k00127.
            const QString key = Key(random.bounded(6000)) + QStringLiteral("+%1").arg(step);
            const int at = static_cast<int>(
                std::lower_bound(table.keys.begin(), table.keys.end(), key) - table.keys.begin());
            // Asked before the insert, while the key is still absent: if the cache answers, it
            // must name the place where the key belongs. It may also give no answer.
            if (const auto known = blocks.PositionOf(key))
                QCOMPARE(*known, at);
            table.keys.insert(at, key);
            blocks.Inserted(at, {key});
            break;
        }
        case 1:
            table.keys.removeAt(position);
            blocks.Removed(position);
            break;
        // A change here keeps the key, so no row moves.
        default:
            blocks.Changed(position, {table.keys[position]});
        }
        const int now = static_cast<int>(table.keys.size());
        // The rows beside the write show a shift that is off by one, and the two ends show one
        // that stops short. Positions that fall outside after a removal are skipped.
        for (int probe : {position - 1, position, position + 1, 0, now - 1}) {
            if (probe < 0 || probe >= now)
                continue;
            const Record* row = blocks.At(probe, now, table.Loader());
            QVERIFY(row);
            QCOMPARE(row->front().toString(), table.keys[probe]);
        }
        const QString probeKey = table.keys[random.bounded(now)];
        if (const auto known = blocks.PositionOf(probeKey))
            QCOMPARE(table.keys[*known], probeKey);
        // The known key returned must still be at the position given with it after the shifts so
        // far.
        if (const auto below = blocks.Below(probeKey))
            QCOMPARE(table.keys[below->position], below->key.toString());
    }
}

QTEST_GUILESS_MAIN(TestRowBlocks)
#include "TestRowBlocks.moc"
