#include "AliasConfig.h"

#include "EngineErrors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStringList>

// The file is read and written line by line rather than through QSettings, whose INI reading
// takes ',' for a list separator and ';' for the start of a comment: both are legal in folder
// names, so a path stands on its line exactly as written.
namespace {

const QString PathKey = QStringLiteral("path");

QStringList ReadLines(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A comment line's key begins with its ';' or '#', so it is never a key looked for.
QString KeyOf(const QString& line) {
    return line.section(QLatin1Char('='), 0, 0).trimmed();
}

QString ValueOf(const QString& line) {
    return line.section(QLatin1Char('='), 1).trimmed();
}

// Where the section of alias and its path line stand among lines; -1 for what is absent.
struct PathLine {
    qsizetype section = -1;
    qsizetype line = -1;
};

PathLine Find(const QStringList& lines, const QString& alias) {
    PathLine found;
    bool inSection = false;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString trimmed = lines[i].trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            inSection = trimmed.sliced(1, trimmed.size() - 2) == alias;
            if (inSection && found.section < 0)
                found.section = i;
        } else if (inSection && found.line < 0 && KeyOf(lines[i]) == PathKey) {
            found.line = i;
        }
    }
    return found;
}

// QSettings, through which tabledb once wrote the file, quotes a path that holds ',' or ';' or
// begins or ends with a blank, and escapes a backslash, a quote and a line break in any path.
// A quoted path is read as QSettings reads it. An unquoted one stands as written, unless it
// names no folder where its QSettings reading does: the escapes of a file written so.
QString StoredDirectory(const QString& file, const QString& alias) {
    const QStringList lines = ReadLines(file);
    const PathLine at = Find(lines, alias);
    if (at.line < 0)
        return {};
    const QString value = ValueOf(lines[at.line]);
    const auto settingsReading = [&] {
        return QSettings(file, QSettings::IniFormat)
            .value(alias + QLatin1Char('/') + PathKey)
            .toString();
    };
    if (value.startsWith(QLatin1Char('"')))
        return settingsReading();
    if (value.contains(QLatin1Char('\\')) && !QFileInfo(value).isDir()) {
        const QString unescaped = settingsReading();
        if (QFileInfo(unescaped).isDir())
            return unescaped;
    }
    return value;
}

// A path that its line cannot hold as it stands (blanks at its ends, which reading trims, a
// quote at its start, a line break) is written quoted, with the escapes QSettings reads.
QString LineValue(const QString& directory) {
    if (directory == directory.trimmed() && !directory.startsWith(QLatin1Char('"')) &&
        !directory.contains(QLatin1Char('\n')) && !directory.contains(QLatin1Char('\r')))
        return directory;
    QString escaped = directory;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"))
        .replace(QLatin1String("\""), QLatin1String("\\\""))
        .replace(QLatin1String("\n"), QLatin1String("\\n"))
        .replace(QLatin1String("\r"), QLatin1String("\\r"));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

} // namespace

namespace AliasConfig {

QString ConfigFilePath() {
    const QString explicitFile = qEnvironmentVariable("TABLEDB_CONFIG");
    if (!explicitFile.isEmpty())
        return explicitFile;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/tabledb/aliases.ini");
}

QString Directory(const QString& alias) {
    const QString file = ConfigFilePath();
    const bool exists = QFileInfo::exists(file);
    QString directory;
    if (exists && !alias.isEmpty())
        directory = StoredDirectory(file, alias);
    if (directory.isEmpty())
        throw EngineErrors::AliasNotDefined(alias, file, exists);
    return directory;
}

bool Define(const QString& alias, const QString& directory) {
    const QString file = ConfigFilePath();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QStringList lines = ReadLines(file);
    const PathLine at = Find(lines, alias);
    const QString entry = PathKey + QLatin1Char('=') + LineValue(directory);
    if (at.line >= 0) {
        lines[at.line] = entry;
    } else if (at.section >= 0) {
        lines.insert(at.section + 1, entry);
    } else {
        if (!lines.isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + alias + QLatin1Char(']') << entry;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    out.write((lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
    return out.commit();
}

} // namespace AliasConfig
