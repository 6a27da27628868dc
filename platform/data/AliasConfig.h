#pragma once

#include <QString>

// The database aliases: an INI file with one section per alias and its directory under "path",
// the rest of the line exactly as written, or quoted as QSettings quotes.
namespace AliasConfig {

// $TABLEDB_CONFIG, else $XDG_CONFIG_HOME/tabledb/aliases.ini (XDG's default ~/.config).
QString ConfigFilePath();
// The directory of alias; raises EDBEngineError (AliasNotDefined) naming the configuration file.
QString Directory(const QString& alias);
// Defines or changes alias, creating the configuration file and its folder when needed.
// False when the file cannot be written.
bool Define(const QString& alias, const QString& directory);

} // namespace AliasConfig
