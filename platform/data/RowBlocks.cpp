#include "RowBlocks.h"

#include <cstdlib>

const Record* RowBlocks::At(int position, const Loader& load) {
    if (position < 0)
        return nullptr;
    const int block = position / BlockSize;
    auto found = blocks_.find(block);
    if (found == blocks_.end()) {
        if (blocks_.size() >= MaxBlocks) {
            const bool dropFirst = std::abs(blocks_.begin()->first - block) >
                                   std::abs(blocks_.rbegin()->first - block);
            blocks_.erase(dropFirst ? blocks_.begin() : std::prev(blocks_.end()));
        }
        found = blocks_.emplace(block, load(block * BlockSize, BlockSize)).first;
    }
    const std::size_t index = position % BlockSize;
    return index < found->second.size() ? &found->second[index] : nullptr;
}

void RowBlocks::Clear() {
    blocks_.clear();
}
