/*
 * Builds a throwaway SQLite label table for the benchmarks and supplies the helpers that time a
 * step and reduce the timings to a median. The constructor names the alias file in the
 * environment, has the table created, defines the alias and then inserts the rows; a reported
 * failure along the way ends the process with code 1.
 */
#include "BenchTable.h"

#include "LabelTable.h"
#include "data/AliasConfig.h"

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const QString& what) {
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::exit(1);
}

void Fill(const QString& path, int count) {
    const QString connection = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        if (!db.open() || !db.transaction())
            Fail(QStringLiteral("cannot fill %1").arg(path));
        // One transaction spans all the inserts, so SQLite does not commit to disk for each row.
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO LABELDEF VALUES (?, 0.25, 0.5, 1.0, 2.625, "
                                      "0.125, 0, 3, 10, 0)"));
        for (int i = 0; i < count; ++i) {
            insert.addBindValue(BenchTable::LabelName(i * 2));
            if (!insert.exec())
                Fail(QStringLiteral("cannot fill %1").arg(path));
        }
        db.commit();
        db.close();
    }
    // Qt wants the handle and its queries gone before a connection is removed, hence the block
    // above.
    QSqlDatabase::removeDatabase(connection);
}

} // namespace

BenchTable::BenchTable(int count) {
    qputenv("TABLEDB_CONFIG", dir_.filePath(QStringLiteral("aliases.ini")).toLocal8Bit());
    QString error;
    if (!LabelTable::Create(dir_.path(), &error))
        Fail(error);
    if (!AliasConfig::Define(QStringLiteral("HLVDB"), dir_.path()))
        Fail(QStringLiteral("cannot define the alias HLVDB"));
    Fill(dir_.filePath(LabelTable::FileName()), count);
}

QString BenchTable::LabelName(int number) {
    // Zero padding to seven digits keeps text order equal to number order: 42 gives "Label
    // 0000042".
    return QStringLiteral("Label %1").arg(number, 7, 10, QChar('0'));
}

double Milliseconds(const std::function<void()>& step) {
    QElapsedTimer timer;
    timer.start();
    step();
    return timer.nsecsElapsed() / 1e6;
}

double Median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    // Of 21 timings this takes index 10; an even number gives the upper of the middle two. The
    // list must not be empty.
    return times[times.size() / 2];
}
