// tabledb: defines database aliases and creates empty label definition tables.

#include "LabelTable.h"
#include "data/AliasConfig.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTextStream>

namespace {

// Exit codes of the process: Failed is for a well-formed request that could not be carried out,
// Misused for arguments that are not accepted.
constexpr int Done = 0;
constexpr int Failed = 1;
constexpr int Misused = 2;

int Usage(QTextStream& err) {
    err << "usage: tabledb alias NAME DIR   define or change the database alias NAME\n"
           "       tabledb create DIR       create an empty "
        << LabelTable::FileName() << " in DIR\n";
    return Misused;
}

int DefineAlias(const QString& name, const QString& directory, QTextStream& out, QTextStream& err) {
    // A relative directory is resolved against the current one, so the alias does not depend on
    // where later programs are started.
    const QString absolute = QFileInfo(directory).absoluteFilePath();
    const QString config = AliasConfig::ConfigFilePath();
    // Refused before Define() is called, so a bad name causes no write.
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) {
        err << "tabledb: the alias name \"" << name << "\" cannot be used\n";
        return Misused;
    }
    if (!AliasConfig::Define(name, absolute)) {
        err << "tabledb: cannot write the configuration file " << config << "\n";
        return Failed;
    }
    out << "alias " << name << " = " << absolute << " (in " << config << ")\n";
    return Done;
}

int CreateTable(const QString& directory, QTextStream& out, QTextStream& err) {
    // Passed to Create() to receive the reason for a failure, which is printed after the program's
    // name.
    QString error;
    if (!LabelTable::Create(directory, &error)) {
        err << "tabledb: " << error << "\n";
        return Failed;
    }
    out << "created " << QFileInfo(directory).absoluteFilePath() << "/" << LabelTable::FileName()
        << "\n";
    return Done;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Drops the program name, so the sizes below count the command word: "create DIR" is 2, "alias
    // NAME DIR" is 3.
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 3 && args[0] == QLatin1String("alias"))
        return DefineAlias(args[1], args[2], out, err);
    if (args.size() == 2 && args[0] == QLatin1String("create"))
        return CreateTable(args[1], out, err);
    // Reached for an unknown command and also for a known one with too few or too many arguments.
    return Usage(err);
}
