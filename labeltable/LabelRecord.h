#pragma once

#include "data/TField.h"

#include <QString>
#include <array>
#include <cstddef>

// The label definition record: the columns of LABELDEF in their order, each with its kind, the
// longest text it holds (text columns) and the range its entry field admits (number columns).
namespace LabelRecord {

struct Column {
    int index; // place in the record
    const char* name;
    TFieldType type;
    int size = 0;
    double low = 0;
    double high = 0;

    QString Name() const { return QString::fromLatin1(name); }
    // The name as an SQL identifier.
    QString Quoted() const { return u'"' + Name() + u'"'; }
};

// A length, entered from low up to 100.
constexpr Column Length(int index, const char* name, double low) {
    return {.index = index, .name = name, .type = TFieldType::ftFloat, .low = low, .high = 100};
}

// A number of labels, entered from 1 up to 100.
constexpr Column Count(int index, const char* name) {
    return {.index = index, .name = name, .type = TFieldType::ftInteger, .low = 1, .high = 100};
}

inline constexpr Column LabelName{
    .index = 0, .name = "Label Name", .type = TFieldType::ftString, .size = 40};
inline constexpr Column LeftMargin = Length(1, "Left Margin", 0);
inline constexpr Column TopMargin = Length(2, "Top Margin", 0);
inline constexpr Column Height = Length(3, "Height", 0.01);
inline constexpr Column Width = Length(4, "Width", 0.01);
inline constexpr Column HorizontalGap = Length(5, "Horizontal Gap", 0);
inline constexpr Column VerticalGap = Length(6, "Vertical Gap", 0);
inline constexpr Column Across = Count(7, "Across");
inline constexpr Column Down = Count(8, "Down");
inline constexpr Column ContinuousFeed{
    .index = 9, .name = "Continuous Feed", .type = TFieldType::ftBoolean};

// The primary key: one record per name.
inline constexpr const Column& Key = LabelName;

inline constexpr std::array<const Column*, 10> Columns{
    &LabelName,     &LeftMargin,  &TopMargin, &Height, &Width,
    &HorizontalGap, &VerticalGap, &Across,    &Down,   &ContinuousFeed,
};

static_assert(
    [] {
        for (std::size_t place = 0; place < Columns.size(); ++place)
            if (Columns[place]->index != static_cast<int>(place))
                return false;
        return true;
    }(),
    "each column's index is its place in the record");

} // namespace LabelRecord
