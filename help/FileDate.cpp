#include "FileDate.h"

#include <QDateTime>
#include <QFileInfo>

std::optional<quint32> FileDosDateTime(const QString& path) {
    const QDateTime written = QFileInfo(path).lastModified().toLocalTime();
    if (!written.isValid())
        return std::nullopt;
    const QDate date = written.date();
    const QTime time = written.time();
    if (date.year() < 1980 || date.year() > 2107)
        return std::nullopt;
    return quint32(date.year() - 1980) << 25 | quint32(date.month()) << 21 |
           quint32(date.day()) << 16 | quint32(time.hour()) << 11 | quint32(time.minute()) << 5 |
           quint32(time.second() / 2);
}
