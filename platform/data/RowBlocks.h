#pragma once

#include "Record.h"

#include <functional>
#include <map>

// The rows of a table fetched on demand in blocks of neighbouring rows, so that a large table
// costs no more to show than the rows on screen.
class RowBlocks {
public:
    using Loader = std::function<std::vector<Record>(int offset, int limit)>;

    // The row at position (0-based, in key order); nullptr past the end. The pointer stays
    // valid until the next call.
    const Record* At(int position, const Loader& load);
    void Clear();

private:
    static constexpr int BlockSize = 64;
    static constexpr std::size_t MaxBlocks = 32;
    std::map<int, std::vector<Record>> blocks_;
};
