#pragma once

#include "Record.h"

#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

// The rows of a table read on demand in blocks of neighbouring rows, and sampled keys of a
// large table, each at its position in key order. Every known key is a place to seek from, so
// a block costs a short walk from the nearest known key and a row shown is known by its key.
// Kept true across this connection's own writes; cleared when another program writes.
class RowBlocks {
public:
    // A known key and its position.
    struct Anchor {
        QVariant key;
        int position;
    };
    // Reads limit rows in key order after from (from the first row without it), or, going down,
    // the limit rows before from (before the end without it), skipping skip rows on the way.
    // The rows come in key order either way.
    using Loader = std::function<std::vector<Record>(const std::optional<QVariant>& from, bool down,
                                                     int skip, int limit)>;

    // The rows a read brings at most.
    static constexpr int BlockSize = 64;

    // The order of SQLite's BINARY collation: null first, then the UTF-8 bytes.
    static bool KeyLess(const QVariant& a, const QVariant& b);

    void setKeyColumn(int column) { keyColumn_ = column; }

    // The row at position of a table of count rows, read when it is not known; nullptr past the
    // end. The pointer stays valid until the next call.
    const Record* At(int position, int count, const Loader& load);
    // The rows known from the first on.
    int Leading() const;
    // Where key is or would be among the rows read, when a block covers it.
    std::optional<int> PositionOf(const QVariant& key) const;
    // The known key nearest before key: a row read or a sample.
    std::optional<Anchor> Below(const QVariant& key) const;

    void SetSamples(std::vector<Anchor> samples);

    // This connection's own writes, told at the row's position.
    void Inserted(int position, const Record& record);
    void Removed(int position);
    void Changed(int position, const Record& record);
    void Clear();

private:
    struct Block {
        int first;
        std::vector<Record> rows;
        int End() const { return first + static_cast<int>(rows.size()); }
    };

    // A read: the rows after from (or before it, going down), starting (or ending) at edge.
    struct Walk {
        std::optional<QVariant> from;
        bool down;
        int skip;
        int limit;
        int edge;
    };

    const QVariant& KeyOf(const Record& record) const { return record[keyColumn_]; }
    const Record* Find(int position) const;
    Walk Plan(int position, int count) const;
    void Keep(Block block, int near);

    static constexpr std::size_t MaxBlocks = 32;
    int keyColumn_ = 0;
    std::vector<Block> blocks_;   // in key order, apart
    std::vector<Anchor> samples_; // in key order
};
