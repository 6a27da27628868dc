/*
 * Passes a file's last-write time, converted to local time, to the DOS packing, which may give no
 * value.
 */
#include "FileDate.h"

#include "runtime/DateTime.h"

#include <QDateTime>
#include <QFileInfo>

std::optional<quint32> FileDosDateTime(const QString& path) {
    return DateTimeToDosDateTime(QFileInfo(path).lastModified().toLocalTime());
}
