// Time from creating the main window to its first paint, beside a bare Qt window with a table
// view made and shown the same way in the same run, over a table of as many labels as the first
// argument says (none by default); then the peak memory of each. Prints figures; asserts nothing.
#include "Labekm.h"

#include "LabelTable.h"
#include "Resources.h"
#include "StockGlyphs.h"
#include "forms/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

// Stops the clock at the window's first paint.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        // The base class returns false, so the window still gets its paint event. The filter runs
        // ahead of the drawing, but the waiting loop looks at the flag only after processEvents
        // has returned.
        return QObject::eventFilter(watched, event);
    }
};

// The clock starts before make, so building the window counts as well as showing it. make must
// return an owning pointer, as reset destroys the window.
template <typename MakeWindow> double millisecondsToFirstPaint(MakeWindow make) {
    QElapsedTimer clock;
    clock.start();
    auto window = make();
    FirstPaint paint;
    window->installEventFilter(&paint);
    window->show();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Read before the window is destroyed, so that tearing it down is not counted.
    const double elapsed = clock.nsecsElapsed() / 1e6;
    window.reset();
    // Lets events left by the destroyed window run now, not in the next timing.
    QCoreApplication::processEvents();
    return elapsed;
}

// Fills the table under consecutive names: a count of 3 gives "Label 0000000" to "Label 0000002",
// and 0 leaves the table empty.
void fill(const QString& path, int count) {
    const QString connection = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        db.open();
        // Groups the inserts into one commit, which keeps filling a large table quick.
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("INSERT INTO LABELDEF VALUES (?, 0.25, 0.5, 1.0, 2.625, "
                                      "0.125, 0, 3, 10, 0)"));
        for (int i = 0; i < count; ++i) {
            insert.addBindValue(QStringLiteral("Label %1").arg(i, 7, 10, QChar('0')));
            insert.exec();
        }
        db.commit();
        db.close();
    }
    // By now the block has destroyed the handle and the query, as Qt requires before a connection
    // is removed.
    QSqlDatabase::removeDatabase(connection);
}

double peakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in KiB, so 51200 becomes 50.0 MiB. The figure is a high-water mark
    // and does not fall when a window is destroyed.
    return usage.ru_maxrss / 1024.0;
}

std::unique_ptr<QMainWindow> bareWindow() {
    auto window = std::make_unique<QMainWindow>();
    // The main window takes ownership of the view and deletes it with itself.
    window->setCentralWidget(new QTableView);
    return window;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // The values come in as a copy, so sorting leaves the caller's order alone. For 15 runs the
    // result is index 7.
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    InitResources();
    UseProgramStockGlyphs();
    TApplication application;
    application.setTitle(QStringLiteral("Quorvel"));

    QTemporaryDir dir;
    QString error;
    if (!LabelTable::Create(dir.path(), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    // The alias file has to be written and closed, and named in the environment, before a main
    // window opens its table through the alias.
    QFile config(dir.filePath(QStringLiteral("aliases.ini")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write("[HLVDB]\npath=" + dir.path().toUtf8() + "\n");
    config.close();
    qputenv("TABLEDB_CONFIG", config.fileName().toUtf8());
    // Text that is not a number reads as 0, which leaves the table empty.
    const int labels = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    fill(dir.filePath(LabelTable::FileName()), labels);

    constexpr int runs = 15;
    std::vector<double> bare, editor;
    for (int run = 0; run < runs; ++run)
        bare.push_back(millisecondsToFirstPaint(bareWindow));
    // Taken before the first main window exists; since the peak never drops, a later reading would
    // include the editor's memory.
    const double barePeak = peakMiB();
    for (int run = 0; run < runs; ++run)
        editor.push_back(millisecondsToFirstPaint([] { return std::make_unique<TFrmLabelm>(); }));
    const double editorPeak = peakMiB();
    std::printf("first paint over %d labels, median of %d runs on %s\n", labels, runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  bare Qt window   %8.2f ms  peak %7.1f MiB\n", median(bare), barePeak);
    std::printf("  main window      %8.2f ms  peak %7.1f MiB (+%.1f)\n", median(editor), editorPeak,
                editorPeak - barePeak);
    std::printf("  ratio            %8.2f\n", median(editor) / median(bare));
    return 0;
}
