// The tabledb command: defining aliases and creating an empty table that the engine opens.

#include "LabelFixture.h"
#include "data/AliasConfig.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

namespace {

struct Result {
    int code;
    QString out;
    QString err;
};

// Runs the command as a child process and waits up to 30 seconds for it. The configuration file is
// set in the child's environment alone; a test that opens a table in its own process has to point
// that process at the file separately.
Result Tabledb(const QString& configFile, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TABLEDB_CONFIG", configFile);
    process.setProcessEnvironment(environment);
    process.start(TABLEDB_PATH, arguments);
    // No event loop runs here, so this call is what lets the process finish before its exit code
    // and output are read.
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A missing or unreadable file gives an empty array, the same as an empty file.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestTabledb : public QObject {
    Q_OBJECT
private slots:
    void createsTableTheEngineOpens();
    void refusals_data();
    void refusals();
    void aliasDefinedAndChanged();
    void aliasPathAsWritten_data();
    void aliasPathAsWritten();
};

void TestTabledb::createsTableTheEngineOpens() {
    QTemporaryDir dir;
    // Neither folder above the file exists yet, so the commands must cope with a configuration
    // path whose folders are missing.
    const QString config = dir.filePath("nested/config/aliases.ini");
    const Result created = Tabledb(config, {"create", dir.path()});
    QCOMPARE(created.code, 0);
    QVERIFY(created.out.contains(dir.filePath("LABELDEF.DB")));
    QCOMPARE(Tabledb(config, {"alias", "HLVDB", dir.path()}).code, 0);

    // The table below looks up HLVDB in this process, which the environment given to the child
    // does not reach.
    qputenv("TABLEDB_CONFIG", config.toLocal8Bit());
    TTable table;
    table.setObjectName("TblLabel");
    table.setDatabaseName("HLVDB");
    table.setTableName("LABELDEF.DB");
    // The fields are attached before Open(), one of each kind: string, float, integer and boolean.
    // Opening thus checks the created columns against the types the engine expects.
    TStringField name(&table, "Label Name", 40);
    TFloatField height(&table, "Height");
    TIntegerField across(&table, "Across");
    TBooleanField feed(&table, "Continuous Feed");
    table.Open();
    QVERIFY(table.IsEmpty());
    QVERIFY(table.CanModify());
}

// Exit code 1 goes with a well-formed command that cannot be carried out, 2 with a malformed call,
// which is answered with the usage text.
void TestTabledb::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said"); // part of the error text; %dir stands for the folder
    QTest::newRow("existing table")
        << QStringList{"create", "%dir"} << 1 << "%dir/LABELDEF.DB already exists";
    QTest::newRow("missing folder")
        << QStringList{"create", "%dir/none"} << 1 << "%dir/none does not exist";
    QTest::newRow("no command") << QStringList{} << 2 << "usage:";
    QTest::newRow("unknown command") << QStringList{"drop", "%dir"} << 2 << "usage:";
    QTest::newRow("alias without folder") << QStringList{"alias", "HLVDB"} << 2 << "usage:";
}

// Checks that a refused command also leaves no trace: the table and the configuration are compared
// byte for byte with copies taken before the call.
void TestTabledb::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, said);

    LabelFixture f({"Alpha"});
    const QByteArray table = Content(f.TablePath());
    const QByteArray config = Content(f.ConfigPath());
    // The temporary folder is known only once the fixture exists, so the rows carry a placeholder.
    // The expected text gets the same replacement below.
    arguments.replaceInStrings("%dir", f.Directory());
    const Result result = Tabledb(f.ConfigPath(), arguments);
    QCOMPARE(result.code, code);
    QVERIFY2(result.err.contains(said.replace("%dir", f.Directory())), qPrintable(result.err));
    QCOMPARE(Content(f.TablePath()), table);
    QCOMPARE(Content(f.ConfigPath()), config);
    // Guards the "missing folder" row: the command must not create the folder it was asked to use.
    QVERIFY(!QFile::exists(f.Directory() + "/none"));
}

void TestTabledb::aliasDefinedAndChanged() {
    QTemporaryDir dir;
    const QString config = dir.filePath("aliases.ini");
    // OTHER is written first, so the two later calls have an entry to preserve. HLVDB is written
    // twice, so the second call must replace the first path.
    QCOMPARE(Tabledb(config, {"alias", "OTHER", "/srv/other"}).code, 0);
    QCOMPARE(Tabledb(config, {"alias", "HLVDB", "/srv/first"}).code, 0);
    QCOMPARE(Tabledb(config, {"alias", "HLVDB", dir.path()}).code, 0);
    QSettings settings(config, QSettings::IniFormat);
    QCOMPARE(settings.value("HLVDB/path").toString(), dir.path());
    QCOMPARE(settings.value("OTHER/path").toString(), QString("/srv/other"));
}

void TestTabledb::aliasPathAsWritten_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("writer");

    // QSettings, through which tabledb once wrote the file, quotes a path that holds ',' or ';'
    // or ends with a blank, and escapes a backslash, a quote or a line break.
    const QStringList anyWriter{"a,b",         "a;b",     "#a",   "a, b; c # d",
                                "back\\slash", "quo\"te", "Größe"};
    // An unquoted line cannot carry these: a reader that trims blanks loses the one at the end,
    // and a line break ends the value.
    const QStringList notByHand{"trailing ", "line\nbreak"};
    // Each writer is paired with the names it can express: 7 by hand and 9 for each of the other
    // two, 25 rows in all.
    for (const QString writer : {"by hand", "tabledb", "QSettings"}) {
        for (const QString& folder : writer == "by hand" ? anyWriter : anyWriter + notByHand)
            QTest::newRow(qPrintable(writer + ": " + folder)) << folder << writer;
    }
}

// Folder names may hold what INI readers take for list separators, comments or escapes.
void TestTabledb::aliasPathAsWritten() {
    QFETCH(QString, folder);
    QFETCH(QString, writer);

    LabelFixture f({"Alpha"});
    const QString path = f.Directory() + "/" + folder;
    QVERIFY(QDir().mkdir(path));
    // Moves the table into the oddly named folder, so opening it depends on the alias giving back
    // exactly that path.
    QVERIFY(QFile::rename(f.TablePath(), path + "/LABELDEF.DB"));
    // The writer starts without a file, so no entry of the fixture's remains to be found instead.
    QFile::remove(f.ConfigPath());
    if (writer == "by hand") {
        QFile config(f.ConfigPath());
        QVERIFY(config.open(QIODevice::WriteOnly));
        // Has what people write by hand: a comment line, another section first, and blanks around
        // the equals sign.
        config.write("; aliases\n[OTHER]\npath=/srv/other\n\n[HLVDB]\npath = " + path.toUtf8() +
                     "\n");
    } else if (writer == "tabledb") {
        QCOMPARE(Tabledb(f.ConfigPath(), {"alias", "HLVDB", path}).code, 0);
    } else {
        // The temporary object is destroyed at the end of this statement and writes the file then,
        // so it is complete before the lookup below.
        QSettings(f.ConfigPath(), QSettings::IniFormat).setValue("HLVDB/path", path);
    }

    // The path is compared before the table is opened, so a misread name shows up as text and not
    // as a failed opening.
    QCOMPARE(AliasConfig::Directory("HLVDB"), path);
    f.table.Open();
    // The one record is Alpha's, which shows that the moved table was opened.
    QCOMPARE(f.table.RecordCount(), 1);
}

QTEST_GUILESS_MAIN(TestTabledb)
#include "TestTabledb.moc"
