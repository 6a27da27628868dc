#pragma once

#include <QVariant>
#include <vector>

// Sampled keys of a large table with the number of keys that sort before each, so that the
// position of a key is counted from the nearest sample instead of from the first record.
// Kept true across this connection's own writes; dropped when another program writes.
class KeyAnchors {
public:
    struct Anchor {
        QVariant key;
        int before; // stored keys that sort before key
    };

    // The order of SQLite's BINARY collation: null first, then the UTF-8 bytes.
    static bool KeyLess(const QVariant& a, const QVariant& b);

    bool Built() const { return built_; }
    void Set(std::vector<Anchor> anchors);
    void Drop();
    // The last anchor whose key sorts before key; nullptr when there is none.
    const Anchor* Below(const QVariant& key) const;
    // A key was added (+1) or removed (-1).
    void Shift(const QVariant& key, int by);

private:
    std::vector<Anchor> anchors_;
    bool built_ = false;
};
