#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// The last-write time of a file in local time, packed as a DOS date-time (date in the high 16
// bits, time in the low 16, seconds halved). None when the file is missing or its time lies
// outside 1980 to 2107, the years the packed form holds.
std::optional<quint32> FileDosDateTime(const QString& path);
