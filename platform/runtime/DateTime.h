#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

// Unpacks an MS-DOS file date and time (date in the high 16 bits, time in the low 16). Raises
// EConvertError "Invalid argument to date encode" for a month outside 1-12 or a day outside the
// month, else "Invalid argument to time encode" for hours above 23, minutes above 59 or a
// seconds field of 30 or 31.
QDateTime DosDateTimeToDateTime(quint32 packed);

// Packs a date and time as an MS-DOS file date and time (seconds rounded down to even ones);
// nothing for a year before 1980 or after 2107, which the packed form cannot hold.
std::optional<quint32> DateTimeToDosDateTime(const QDateTime& value);

// The date in the user's short date format.
QString DateToStr(const QDate& date);

// The time of day in the user's long time format: hours, minutes and seconds, without a zone.
QString TimeToStr(const QTime& time);
