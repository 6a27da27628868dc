/*
 * Caches stretches of a sorted table as blocks of consecutive rows, so that rows can be fetched by
 * position and positions found by key. At looks in the blocks first; on a miss Plan picks the
 * shortest walk from a known key or table end, the loader reads it and Keep stores it. The blocks
 * stay sorted by first, without overlap or empty ones, because the lookups use binary search and
 * read front and back rows unchecked. Inserted, Removed and Changed must follow each write to keep
 * blocks and samples in step with the table.
 */
#include "RowBlocks.h"

#include <algorithm>
#include <cstdlib>

bool RowBlocks::KeyLess(const QVariant& a, const QVariant& b) {
    if (b.isNull())
        return false;
    if (a.isNull())
        return true;
    return a.toString().toUtf8() < b.toString().toUtf8();
}

// Expects a position that no block holds, so next is the block after the gap around it. The edge
// keys themselves are not read again: skip counts the rows passed over beyond the starting key.
RowBlocks::Walk RowBlocks::Plan(int position, int count) const {
    // The rows between the neighbouring blocks are unknown; walk to position from the nearest
    // known key on either side, or from an end of the table.
    auto next = std::partition_point(blocks_.begin(), blocks_.end(),
                                     [position](const Block& b) { return b.End() <= position; });
    const int gapFirst = next == blocks_.begin() ? 0 : std::prev(next)->End();
    const int gapEnd = next == blocks_.end() ? count : next->first;
    std::optional<Anchor> below;
    std::optional<Anchor> above;
    if (next != blocks_.begin())
        below = Anchor{KeyOf(std::prev(next)->rows.back()), gapFirst - 1};
    if (next != blocks_.end())
        above = Anchor{KeyOf(next->rows.front()), next->first};
    auto sample =
        std::partition_point(samples_.begin(), samples_.end(),
                             [position](const Anchor& s) { return s.position < position; });
    // A sample inside the gap is nearer than the block before it.
    if (sample != samples_.begin() && std::prev(sample)->position >= gapFirst)
        below = *std::prev(sample);
    // A sample at position itself cannot be the upper edge, since a walk down from its key would
    // leave out the wanted row.
    if (sample != samples_.end() && sample->position == position)
        ++sample;
    if (sample != samples_.end() && sample->position < gapEnd)
        above = *sample;

    // With below at 99 and position 130, the walk up passes over 30 rows, 100 to 129.
    const int belowSkip = below ? position - below->position - 1 : position;
    const int aboveEnd = above ? above->position : count;
    // The walk down still reads up to BlockSize rows from position on: were that 100, position 700
    // with above at 1000 would give spanEnd 800 and aboveSkip 200.
    const int spanEnd = std::min(aboveEnd, position + BlockSize);
    const int aboveSkip = aboveEnd - spanEnd;
    if (belowSkip <= aboveSkip) {
        // The limit stops at gapEnd so that the new block does not overlap the next one; gapFirst
        // does the same for the walk down.
        return {below ? std::optional(below->key) : std::nullopt, false, belowSkip,
                std::min(gapEnd, position + BlockSize) - position, position};
    }
    const int spanFirst = std::max(spanEnd - BlockSize, gapFirst);
    return {above ? std::optional(above->key) : std::nullopt, true, aboveSkip, spanEnd - spanFirst,
            spanEnd};
}

const Record* RowBlocks::Find(int position) const {
    auto found = std::partition_point(blocks_.begin(), blocks_.end(),
                                      [position](const Block& b) { return b.End() <= position; });
    if (found == blocks_.end() || found->first > position)
        return nullptr;
    return &found->rows[position - found->first];
}

// Counts the rows held from the table's start in the first block alone, even if another block
// follows without a gap.
int RowBlocks::Leading() const {
    return blocks_.empty() || blocks_.front().first > 0
               ? 0
               : static_cast<int>(blocks_.front().rows.size());
}

const Record* RowBlocks::At(int position, int count, const Loader& load) {
    if (position < 0 || position >= count)
        return nullptr;
    if (const Record* known = Find(position))
        return known;
    const Walk walk = Plan(position, count);
    // The loader must return the rows in ascending key order for both directions, as the searches
    // in a block rely on it.
    Block block{walk.edge, load(walk.from, walk.down, walk.skip, walk.limit)};
    // Going down, the rows end at the edge.
    if (walk.down)
        block.first -= static_cast<int>(block.rows.size());
    // When the table has fewer rows than count says, the rows read may miss position; nothing is
    // kept then.
    if (block.rows.empty() || block.first > position || block.End() <= position)
        return nullptr;
    Keep(std::move(block), position);
    // The block has been moved into blocks_, so the pointer must be taken from there. It holds
    // only until the blocks change.
    return Find(position);
}

void RowBlocks::Keep(Block block, int near) {
    if (blocks_.size() >= MaxBlocks) {
        // Only the two outer blocks are candidates; the one starting farther from near goes, the
        // last one on a tie.
        const bool dropFirst =
            std::abs(blocks_.front().first - near) > std::abs(blocks_.back().first - near);
        blocks_.erase(dropFirst ? blocks_.begin() : std::prev(blocks_.end()));
    }
    auto place = std::partition_point(blocks_.begin(), blocks_.end(),
                                      [&block](const Block& b) { return b.first < block.first; });
    blocks_.insert(place, std::move(block));
}

// Gives the place of the first row not below key, even if key itself is absent: in a block at 200
// with keys B, D and F, both C and D give 201. A key outside the blocks gives none.
std::optional<int> RowBlocks::PositionOf(const QVariant& key) const {
    for (const Block& block : blocks_) {
        if (KeyLess(key, KeyOf(block.rows.front())) || KeyLess(KeyOf(block.rows.back()), key))
            continue;
        auto found = std::partition_point(block.rows.begin(), block.rows.end(),
                                          [&](const Record& r) { return KeyLess(KeyOf(r), key); });
        return block.first + static_cast<int>(found - block.rows.begin());
    }
    return std::nullopt;
}

std::optional<RowBlocks::Anchor> RowBlocks::Below(const QVariant& key) const {
    std::optional<Anchor> nearest;
    auto sample = std::partition_point(samples_.begin(), samples_.end(),
                                       [&key](const Anchor& s) { return KeyLess(s.key, key); });
    if (sample != samples_.begin())
        nearest = *std::prev(sample);
    for (const Block& block : blocks_) {
        const Record& last = block.rows.back();
        // Of the samples and the blocks' last rows below key, the one with the highest position
        // wins.
        if (KeyLess(KeyOf(last), key) && (!nearest || nearest->position < block.End() - 1))
            nearest = Anchor{KeyOf(last), block.End() - 1};
    }
    return nearest;
}

void RowBlocks::SetSamples(std::vector<Anchor> samples) {
    samples_ = std::move(samples);
}

void RowBlocks::Inserted(int position, const Record& record) {
    bool placed = false;
    for (Block& block : blocks_) {
        // A position just past a block's end is appended to it. With blocks at 0 to 9 and 10 to
        // 19, a row inserted at 10 joins the first, and placed keeps it out of the second, which
        // moves to 11.
        if (!placed && block.first <= position && position <= block.End()) {
            block.rows.insert(block.rows.begin() + (position - block.first), record);
            placed = true;
        } else if (block.first >= position) {
            ++block.first;
        }
    }
    for (Anchor& sample : samples_)
        if (sample.position >= position)
            ++sample.position;
}

void RowBlocks::Removed(int position) {
    for (Block& block : blocks_) {
        if (block.first <= position && position < block.End())
            block.rows.erase(block.rows.begin() + (position - block.first));
        else if (block.first > position)
            --block.first;
    }
    std::erase_if(blocks_, [](const Block& b) { return b.rows.empty(); });
    // Erased before the shift below, which would otherwise bring the sample at position + 1 down
    // to position and lose it too.
    std::erase_if(samples_, [position](const Anchor& s) { return s.position == position; });
    for (Anchor& sample : samples_)
        if (sample.position > position)
            --sample.position;
}

// Replaces the row where it stands, so the new record must keep its place in the key order.
void RowBlocks::Changed(int position, const Record& record) {
    for (Block& block : blocks_)
        if (block.first <= position && position < block.End())
            block.rows[position - block.first] = record;
}

void RowBlocks::Clear() {
    blocks_.clear();
    samples_.clear();
}
