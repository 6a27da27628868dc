#include "AliasConfig.h"

#include "EngineErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {

QString PathKey(const QString& alias) {
    return alias + QStringLiteral("/path");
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
        directory = QSettings(file, QSettings::IniFormat).value(PathKey(alias)).toString();
    if (directory.isEmpty())
        throw EngineErrors::AliasNotDefined(alias, file, exists);
    return directory;
}

bool Define(const QString& alias, const QString& directory) {
    const QString file = ConfigFilePath();
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(PathKey(alias), directory);
    settings.sync();
    return settings.status() == QSettings::NoError;
}

} // namespace AliasConfig
