// Time to the main window's first paint beside a bare Qt window with a table view, over a table
// of as many labels as the first argument says (none by default): first from creating each
// window in this process, then from starting a process of each, in turns; with the peak memory
// of each once the window is idle. Prints figures; asserts nothing.
#include "Labekm.h"

#include "BenchTable.h"
#include "Resources.h"
#include "StockGlyphs.h"
#include "forms/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QMainWindow>
#include <QProcess>
#include <QTableView>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Tells when the window's first paint is over: the window and everything in it drawn, which
// is one pass that ends before the next event is handled, and before what the window leaves for
// when it is idle.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(std::function<void()> over)
        : over_(std::move(over)) {}
    bool over = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painting_) {
            painting_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    over_();
                    over = true;
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> over_;
    bool painting_ = false;
};

void showUntilPainted(QWidget& window, const std::function<void()>& painted) {
    FirstPaint paint(painted);
    window.installEventFilter(&paint);
    window.show();
    while (!paint.over)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    window.removeEventFilter(&paint);
}

// Handles what the window left for when it is idle, as what it did at its first paint.
void runUntilIdle() {
    bool idle = false;
    QTimer::singleShot(0, [&idle] { idle = true; });
    while (!idle)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

template <typename MakeWindow> double millisecondsToFirstPaint(MakeWindow make) {
    QElapsedTimer clock;
    clock.start();
    auto window = make();
    double elapsed = 0;
    showUntilPainted(*window, [&] { elapsed = clock.nsecsElapsed() / 1e6; });
    runUntilIdle();
    window.reset();
    QCoreApplication::processEvents();
    return elapsed;
}

// The process's peak resident memory. Not getrusage's figure: a started program inherits the
// peak of the one that started it.
double peakMiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

std::unique_ptr<QMainWindow> bareWindow() {
    auto window = std::make_unique<QMainWindow>();
    window->setCentralWidget(new QTableView);
    return window;
}

const char* const childOption = "--child";

// A process of its own: shows one window, tells its first paint on a line of its own, then its
// peak memory once idle.
int child(const QString& kind) {
    std::unique_ptr<QMainWindow> window;
    if (kind == QLatin1String("bare")) {
        window = bareWindow();
    } else {
        InitResources();
        UseProgramStockGlyphs();
        window = std::make_unique<TFrmLabelm>();
    }
    showUntilPainted(*window, [] {
        std::printf("painted\n");
        std::fflush(stdout);
    });
    runUntilIdle();
    std::printf("%.1f\n", peakMiB());
    return 0;
}

// From starting a process to its first paint, and its peak memory.
std::pair<double, double> startProcess(const QString& kind) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer clock;
    clock.start();
    process.start(QCoreApplication::applicationFilePath(),
                  {QString::fromLatin1(childOption), kind});
    while (!process.canReadLine() && process.waitForReadyRead(-1)) {
    }
    const double elapsed = clock.nsecsElapsed() / 1e6;
    process.readLine();
    process.waitForFinished(-1);
    return {elapsed, process.readLine().trimmed().toDouble()};
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication qtApplication(argc, argv);
    TApplication application;
    application.setTitle(QStringLiteral("Quorvel"));
    if (argc > 2 && qstrcmp(argv[1], childOption) == 0)
        return child(QString::fromLatin1(argv[2]));
    InitResources();
    UseProgramStockGlyphs();

    const int labels = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    const BenchTable table(labels);

    constexpr int runs = 15;
    std::vector<double> bare, editor;
    for (int run = 0; run < runs; ++run)
        bare.push_back(millisecondsToFirstPaint(bareWindow));
    const double barePeak = peakMiB();
    for (int run = 0; run < runs; ++run)
        editor.push_back(millisecondsToFirstPaint([] { return std::make_unique<TFrmLabelm>(); }));
    const double editorPeak = peakMiB();
    std::printf("first paint over %d labels, median of %d runs on %s\n", labels, runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  bare Qt window   %8.2f ms  peak %7.1f MiB\n", Median(bare), barePeak);
    std::printf("  main window      %8.2f ms  peak %7.1f MiB (+%.1f)\n", Median(editor), editorPeak,
                editorPeak - barePeak);
    std::printf("  ratio            %8.2f\n", Median(editor) / Median(bare));

    constexpr int processRuns = 21;
    std::vector<double> bareStarts, editorStarts, barePeaks, editorPeaks;
    for (int run = 0; run < processRuns; ++run) {
        const auto [bareStart, barePeakOfRun] = startProcess(QStringLiteral("bare"));
        const auto [editorStart, editorPeakOfRun] = startProcess(QStringLiteral("editor"));
        bareStarts.push_back(bareStart);
        barePeaks.push_back(barePeakOfRun);
        editorStarts.push_back(editorStart);
        editorPeaks.push_back(editorPeakOfRun);
    }
    std::printf("process start to first paint, median of %d runs in turns\n", processRuns);
    std::printf("  bare Qt program  %8.2f ms  peak %7.1f MiB\n", Median(bareStarts),
                Median(barePeaks));
    std::printf("  editor           %8.2f ms  peak %7.1f MiB (+%.1f)\n", Median(editorStarts),
                Median(editorPeaks), Median(editorPeaks) - Median(barePeaks));
    std::printf("  ratio            %8.2f\n", Median(editorStarts) / Median(bareStarts));
    return 0;
}
