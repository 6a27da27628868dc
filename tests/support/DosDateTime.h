#pragma once

#include <QtGlobal>

// A DOS date-time packed field by field, also with fields out of their range: the year from
// 1980 in the top seven bits, then month, day, hours, minutes and the seconds field (seconds
// halved).
inline quint32 Pack(int year, int month, int day, int hours, int minutes, int secondsField) {
    return quint32(year - 1980) << 25 | quint32(month) << 21 | quint32(day) << 16 |
           quint32(hours) << 11 | quint32(minutes) << 5 | quint32(secondsField);
}
