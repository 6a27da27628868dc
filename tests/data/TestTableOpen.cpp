// Opening the table: each way it can fail, with its message and the files left as they were;
// and a file the user cannot write, which opens read-only.

#include "LabelFixture.h"
#include "runtime/Exceptions.h"
#include "support/FixtureCheck.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QTest>
#include <unistd.h>

namespace {

using Kind = EDBEngineError::Kind;

// Every file below dir with a digest of its content: what an open must leave alone.
QStringList Snapshot(const QString& dir) {
    // Each entry is path, space, SHA-1 in hex, so a file added, removed or altered makes two lists
    // differ. A journal left beside the table would show up as an extra entry. Permissions and
    // time stamps are not recorded.
    QStringList files;
    QDirIterator it(dir, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        QByteArray digest;
        // A folder cannot be opened as a file, so it keeps an empty digest and counts by its path
        // alone.
        if (file.open(QIODevice::ReadOnly))
            digest = QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        files << path + QLatin1Char(' ') + QString::fromLatin1(digest);
    }
    // QDirIterator promises no order, and two snapshots are compared as lists.
    files.sort();
    return files;
}

void Replace(const QString& path, const QByteArray& content) {
    QFile::remove(path);
    QFile file(path);
    Require(file.open(QIODevice::WriteOnly), path);
    file.write(content);
}

// Replaces the table file with an SQLite file made by ddl.
void ReplaceBySql(const QString& path, const QString& ddl) {
    // The old file has to go first: SQLite would open an existing database and add to it, and
    // LABELDEF would then already exist.
    QFile::remove(path);
    {
        // The inner block ends the life of db and query before removeDatabase below, which Qt
        // requires: a connection removed while still referred to draws a warning and leaves its
        // queries dead.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "ddl");
        db.setDatabaseName(path);
        Require(db.open(), path);
        QSqlQuery query(db);
        Require(query.exec(ddl), ddl);
        db.close();
    }
    QSqlDatabase::removeDatabase("ddl");
}

// Only the columns between the gaps and "Continuous Feed" vary. Callers also cut or swap pieces of
// the result by their exact text, such as " PRIMARY KEY", "VARCHAR(40)" and "BOOLEAN)". Spelled
// differently here, those edits would silently do nothing and the case would test a sound table.
QString LabelDdl(const QString& columnsAfterName) {
    return QStringLiteral("CREATE TABLE LABELDEF (\"Label Name\" VARCHAR(40) PRIMARY KEY, "
                          "\"Left Margin\" DOUBLE, \"Top Margin\" DOUBLE, \"Height\" DOUBLE, "
                          "\"Width\" DOUBLE, \"Horizontal Gap\" DOUBLE, \"Vertical Gap\" DOUBLE, "
                          "%1, \"Continuous Feed\" BOOLEAN)")
        .arg(columnsAfterName);
}

// Others may read and enter but not write. The execute bits matter for folders too, where they
// give the right to pass through.
constexpr QFile::Permissions Everyone = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                        QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                        QFile::ExeOther;
// The owner loses the write right as well, because the probe runs as the owner when the tests are
// not run by root.
constexpr QFile::Permissions ReadableOnly = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;

// The read-only probe, run as a user who may not write the file: root ignores permissions.
// Copied to home, since the build folder may be closed to that user.
QProcess* StartProbe(const QString& home, const QStringList& arguments) {
    // The caller owns the process and must wait for it: start returns before the probe has done
    // its work.
    auto* probe = new QProcess;
    const QString program = home + "/readonly_probe";
    QFile::copy(QCoreApplication::applicationDirPath() + "/readonly_probe", program);
    QFile::setPermissions(program, Everyone);
    // The supplementary groups are cleared too, since a group left over from root could still
    // grant access. Without root there is no user to switch to, and the file's own permissions do
    // the work.
    if (geteuid() == 0)
        probe->start("setpriv",
                     QStringList{"--reuid=nobody", "--regid=nogroup", "--clear-groups", program} +
                         arguments);
    else
        probe->start(program, arguments);
    return probe;
}

} // namespace

// Qt Test calls each private slot as a test, and runs failure once for every row that failure_data
// adds. Each run builds its own fixture, so no damage done to one table reaches the next case.
class TestTableOpen : public QObject {
    Q_OBJECT
private slots:
    void failure_data();
    void failure();
    void readOnlyFile();
    void closedFolder();
};

void TestTableOpen::failure_data() {
    QTest::addColumn<QString>("setup");
    // In the inexact rows '|' separates the parts, and %config and %table stand for paths known
    // only once the fixture exists.
    QTest::addColumn<QString>("message"); // exact, or the parts it must name
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("kind"); // -1: a field error, not the engine's

    // The first word of a row picks the branch in failure(). A word without a branch leaves the
    // fixture untouched, so the open succeeds and the check on Active fails.
    QTest::newRow("no configuration file")
        << "no config"
        << "HLVDB|%config|does not exist" << false << int(Kind::AliasNotDefined);
    QTest::newRow("alias not in the file")
        << "other alias"
        << "HLVDB|%config|no section" << false << int(Kind::AliasNotDefined);
    QTest::newRow("table file missing")
        << "no table"
        << "%table|HLVDB|%config|does not exist" << false << int(Kind::TableMissing);
    QTest::newRow("text file") << "text"
                               << "%table|not an SQLite database" << false << int(Kind::NotATable);
    // SQLite takes a file of zero bytes for a valid empty database, so the complaint is about the
    // missing table and not about the file format.
    QTest::newRow("empty file") << "empty"
                                << "%table|no table LABELDEF" << false << int(Kind::NotATable);
    QTest::newRow("other database") << "other table"
                                    << "%table|no table LABELDEF" << false << int(Kind::NotATable);
    QTest::newRow("folder") << "folder"
                            << "%table|folder" << false << int(Kind::NotATable);
    QTest::newRow("no key") << "no key"
                            << "%table|no single-column key" << false << int(Kind::NotATable);
    QTest::newRow("key of two columns")
        << "two-column key"
        << "%table|no single-column key" << false << int(Kind::NotATable);
    // From here on the errors name a field and no path, so the whole text can be compared.
    QTest::newRow("field missing") << "no Down"
                                   << "TblLabel: Field 'Down' not found" << true << -1;
    QTest::newRow("field of another kind")
        << "Across float"
        << "Field 'Across' is not of the expected type" << true << -1;
    QTest::newRow("name of another size")
        << "name 30"
        << "Field 'Label Name' is not of the expected type" << true << -1;
}

void TestTableOpen::failure() {
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(bool, exact);
    QFETCH(int, kind);

    LabelFixture f;
    const QString table = f.TablePath();
    if (setup == "no config") {
        QFile::remove(f.ConfigPath());
    } else if (setup == "other alias") {
        // Another size than the file it replaces: QSettings keeps a parsed file while its size
        // and time stamp stay the same, and a rewrite within one tick keeps the stamp.
        Replace(f.ConfigPath(), "[OTHER ALIAS]\npath=" + f.Directory().toUtf8() + "\n");
    } else if (setup == "no table") {
        QFile::remove(table);
    } else if (setup == "text") {
        Replace(table, "Label Name;Height\nA;1\n");
    } else if (setup == "empty") {
        Replace(table, "");
    } else if (setup == "other table") {
        ReplaceBySql(table, "CREATE TABLE OTHER (x)");
    } else if (setup == "folder") {
        // mkdir fails while a file holds the name.
        QFile::remove(table);
        QVERIFY(QDir().mkdir(table));
    } else if (setup == "no key") {
        ReplaceBySql(table,
                     LabelDdl("\"Across\" INTEGER, \"Down\" INTEGER").remove(" PRIMARY KEY"));
    } else if (setup == "two-column key") {
        // A name may then stand in several records, so it cannot tell one record.
        ReplaceBySql(table,
                     LabelDdl("\"Across\" INTEGER, \"Down\" INTEGER")
                         .remove(" PRIMARY KEY")
                         .replace("BOOLEAN)", "BOOLEAN, PRIMARY KEY (\"Label Name\", Across))"));
    } else if (setup == "no Down") {
        // The list filled into the statement lacks Down, while every other column stays as in the
        // sound table.
        ReplaceBySql(table, LabelDdl("\"Across\" INTEGER"));
    } else if (setup == "Across float") {
        ReplaceBySql(table, LabelDdl("\"Across\" DOUBLE, \"Down\" INTEGER"));
    } else if (setup == "name 30") {
        ReplaceBySql(
            table,
            LabelDdl("\"Across\" INTEGER, \"Down\" INTEGER").replace("VARCHAR(40)", "VARCHAR(30)"));
    }
    // Taken after the setup and before the open, so that only what Open does can make a
    // difference.
    const QStringList before = Snapshot(f.Directory());

    QString raised;
    int raisedKind = -1;
    try {
        // Handlers are tried in order, and only the engine's records a kind. An error caught as a
        // plain Exception leaves raisedKind at -1, which is what the field rows expect.
        f.table.Open();
    } catch (const EDBEngineError& error) {
        raised = error.Message();
        raisedKind = int(error.ErrorKind());
    } catch (const Exception& error) {
        raised = error.Message();
    }
    QVERIFY(!f.table.Active());
    QCOMPARE(raisedKind, kind);
    if (exact) {
        QCOMPARE(raised, message);
    } else {
        // The paths go in before the split. "%table|HLVDB|%config|does not exist" gives four
        // parts, and each must occur in the message, in whatever order.
        message.replace("%config", f.ConfigPath()).replace("%table", table);
        for (const QString& part : message.split('|'))
            QVERIFY2(raised.contains(part), qPrintable(raised + " lacks " + part));
    }
    QCOMPARE(Snapshot(f.Directory()), before);
}

void TestTableOpen::readOnlyFile() {
    LabelFixture f({"Alpha", "Bravo"});
    // The probe's user has to enter the folder to reach the table.
    QFile::setPermissions(f.Directory(), Everyone);
    QFile::setPermissions(f.TablePath(), ReadableOnly);
    QFile::setPermissions(f.ConfigPath(), ReadableOnly);
    const QStringList before = Snapshot(f.Directory());

    QTemporaryDir home;
    QFile::setPermissions(home.path(), Everyone);
    std::unique_ptr<QProcess> probe(StartProbe(home.path(), {f.ConfigPath()}));
    // False after 30 seconds, and also when the program could not be started.
    QVERIFY(probe->waitForFinished(30000));
    // Checked before the output, so that a complaint from setpriv or the probe is shown itself
    // instead of a puzzling difference in the lines.
    QCOMPARE(probe->readAllStandardError(), QByteArray());
    const QStringList lines =
        QString::fromUtf8(probe->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    const QString readOnly = "Cannot modify a read-only dataset";
    // The two records are Alpha and Bravo. The lines are compared in order, so a refused step must
    // also leave the probe able to go on to the next.
    QCOMPARE(lines, QStringList({"open: browse, 2 records, CanModify 0", "link Edit: 0, browse",
                                 "Edit: " + readOnly, "Insert: " + readOnly, "Delete: " + readOnly,
                                 "write: Dataset not in edit or insert mode"}));
    QCOMPARE(Snapshot(f.Directory()), before);
}

void TestTableOpen::closedFolder() {
    LabelFixture f({"Alpha"});
    // Root's own folder is closed to the probe; a user's own folder only without the right to
    // enter it.
    QFile::setPermissions(f.Directory(),
                          geteuid() == 0 ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                         : QFile::ReadOwner | QFile::WriteOwner);
    QTemporaryDir home;
    QFile::setPermissions(home.path(), Everyone);
    // The alias file lies in home, which the probe can enter, so the table's folder is the only
    // obstacle.
    const QString config = home.filePath("aliases.ini");
    Replace(config, "[HLVDB]\npath=" + f.Directory().toUtf8() + "\n");
    QFile::setPermissions(config, ReadableOnly);

    std::unique_ptr<QProcess> probe(StartProbe(home.path(), {config}));
    QVERIFY(probe->waitForFinished(30000));
    // Access is given back before the remaining checks, since a failed check returns at once and
    // would leave the folder closed to its own user.
    QFile::setPermissions(f.Directory(), Everyone);
    QCOMPARE(probe->readAllStandardError(), QByteArray());
    const QString said = QString::fromUtf8(probe->readAllStandardOutput());
    for (const QString& part : QStringList{"Permission denied", f.TablePath(),
                                           "folder " + f.Directory(), "HLVDB", config})
        QVERIFY2(said.contains(part), qPrintable(said + " lacks " + part));
    // The table is there but out of reach. A plain existence test answers no in both cases, so the
    // message must not pass that answer on.
    QVERIFY2(!said.contains("does not exist"), qPrintable(said));
}

QTEST_GUILESS_MAIN(TestTableOpen)
#include "TestTableOpen.moc"
