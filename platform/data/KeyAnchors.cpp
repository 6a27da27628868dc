/*
 * Finds the sampled key just below a given one by binary search, so Set must receive the anchors
 * in KeyLess order. Shift adjusts the counts of later anchors only, since an anchor's own key does
 * not sort before itself.
 */
#include "KeyAnchors.h"

#include <algorithm>

bool KeyAnchors::KeyLess(const QVariant& a, const QVariant& b) {
    if (b.isNull())
        return false;
    if (a.isNull())
        return true;
    return a.toString().toUtf8() < b.toString().toUtf8();
}

void KeyAnchors::Set(std::vector<Anchor> anchors) {
    anchors_ = std::move(anchors);
    // An empty list counts as built too.
    built_ = true;
}

void KeyAnchors::Drop() {
    anchors_.clear();
    built_ = false;
}

const KeyAnchors::Anchor* KeyAnchors::Below(const QVariant& key) const {
    auto after =
        std::partition_point(anchors_.begin(), anchors_.end(),
                             [&key](const Anchor& anchor) { return KeyLess(anchor.key, key); });
    return after == anchors_.begin() ? nullptr : &*std::prev(after);
}

void KeyAnchors::Shift(const QVariant& key, int by) {
    for (Anchor& anchor : anchors_)
        if (KeyLess(key, anchor.key))
            anchor.before += by;
}
