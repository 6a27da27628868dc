// The tabledb command: defining aliases and creating an empty table that the engine opens.

#include "LabelFixture.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>

namespace {

// What a finished run leaves: the exit code and both output streams, kept apart so that tests can
// look for errors in err alone.
struct Result {
    int code;
    QString out;
    QString err;
};

// Starts the command with its own copy of the environment, in which TABLEDB_CONFIG names the given
// file, and blocks for at most 30 seconds. The variable of the test process stays as it was.
Result Tabledb(const QString& configFile, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TABLEDB_CONFIG", configFile);
    process.setProcessEnvironment(environment);
    process.start(TABLEDB_PATH, arguments);
    process.waitForFinished(30000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Used for comparisons before and after a command. A file that cannot be opened counts as empty.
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
};

// Goes the whole way from an empty folder to an open table: create makes the file, alias names its
// folder, and the engine then finds it through that alias.
void TestTabledb::createsTableTheEngineOpens() {
    QTemporaryDir dir;
    // The folders in this path do not exist beforehand, which the two commands have to handle.
    const QString config = dir.filePath("nested/config/aliases.ini");
    const Result created = Tabledb(config, {"create", dir.path()});
    QCOMPARE(created.code, 0);
    QVERIFY(created.out.contains(dir.filePath("LABELDEF.DB")));
    QCOMPARE(Tabledb(config, {"alias", "HLVDB", dir.path()}).code, 0);

    // Needed because the engine runs in this process, while Tabledb() sets the variable for its
    // child only.
    qputenv("TABLEDB_CONFIG", config.toLocal8Bit());
    TTable table;
    table.setObjectName("TblLabel");
    table.setDatabaseName("HLVDB");
    table.setTableName("LABELDEF.DB");
    // Attached before Open(), so that opening has to match these names and types with the columns
    // the command created.
    TStringField name(&table, "Label Name", 40);
    TFloatField height(&table, "Height");
    TIntegerField across(&table, "Across");
    TBooleanField feed(&table, "Continuous Feed");
    table.Open();
    // A new table must hold no records and still accept changes.
    QVERIFY(table.IsEmpty());
    QVERIFY(table.CanModify());
}

// Commands that are understood but cannot be done expect code 1 and the reason; calls with missing
// or unknown words expect code 2 and the usage text.
void TestTabledb::refusals_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("said"); // part of the error text; %dir stands for the folder
    // The fixture has already made a table in its folder, so create must refuse to replace it.
    QTest::newRow("existing table")
        << QStringList{"create", "%dir"} << 1 << "%dir/LABELDEF.DB already exists";
    QTest::newRow("missing folder")
        << QStringList{"create", "%dir/none"} << 1 << "%dir/none does not exist";
    QTest::newRow("no command") << QStringList{} << 2 << "usage:";
    QTest::newRow("unknown command") << QStringList{"drop", "%dir"} << 2 << "usage:";
    QTest::newRow("alias without folder") << QStringList{"alias", "HLVDB"} << 2 << "usage:";
}

// Takes the bytes of both files first and compares them after the call, since a refusal must
// change neither.
void TestTabledb::refusals() {
    QFETCH(QStringList, arguments);
    QFETCH(int, code);
    QFETCH(QString, said);

    LabelFixture f({"Alpha"});
    const QByteArray table = Content(f.TablePath());
    const QByteArray config = Content(f.ConfigPath());
    // Puts the fixture's folder in place of %dir; the expected text is treated alike further down,
    // so both name the same path.
    arguments.replaceInStrings("%dir", f.Directory());
    const Result result = Tabledb(f.ConfigPath(), arguments);
    QCOMPARE(result.code, code);
    // Looks for a part of the error text, so further words around it do no harm.
    QVERIFY2(result.err.contains(said.replace("%dir", f.Directory())), qPrintable(result.err));
    QCOMPARE(Content(f.TablePath()), table);
    QCOMPARE(Content(f.ConfigPath()), config);
    QVERIFY(!QFile::exists(f.Directory() + "/none"));
}

// Checks that defining an alias again replaces its path and leaves other aliases alone.
void TestTabledb::aliasDefinedAndChanged() {
    QTemporaryDir dir;
    const QString config = dir.filePath("aliases.ini");
    QCOMPARE(Tabledb(config, {"alias", "OTHER", "/srv/other"}).code, 0);
    QCOMPARE(Tabledb(config, {"alias", "HLVDB", "/srv/first"}).code, 0);
    QCOMPARE(Tabledb(config, {"alias", "HLVDB", dir.path()}).code, 0);
    // Read back through QSettings and not through the command, so the check does not rest on the
    // program being tested.
    QSettings settings(config, QSettings::IniFormat);
    QCOMPARE(settings.value("HLVDB/path").toString(), dir.path());
    QCOMPARE(settings.value("OTHER/path").toString(), QString("/srv/other"));
}

QTEST_GUILESS_MAIN(TestTabledb)
#include "tst_tabledb.moc"
