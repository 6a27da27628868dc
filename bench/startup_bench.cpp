// Time from creating the main window to its first paint, beside a bare Qt window made and
// shown the same way in the same run. Prints figures; asserts nothing.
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
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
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
        return QObject::eventFilter(watched, event);
    }
};

template <typename MakeWindow> double millisecondsToFirstPaint(MakeWindow make) {
    QElapsedTimer clock;
    clock.start();
    auto window = make();
    FirstPaint paint;
    window->installEventFilter(&paint);
    window->show();
    while (!paint.painted)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double elapsed = clock.nsecsElapsed() / 1e6;
    window.reset();
    QCoreApplication::processEvents();
    return elapsed;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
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
    QFile config(dir.filePath(QStringLiteral("aliases.ini")));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write("[HLVDB]\npath=" + dir.path().toUtf8() + "\n");
    config.close();
    qputenv("TABLEDB_CONFIG", config.fileName().toUtf8());

    constexpr int runs = 15;
    std::vector<double> bare, editor;
    for (int run = 0; run < runs; ++run) {
        bare.push_back(millisecondsToFirstPaint([] { return std::make_unique<QMainWindow>(); }));
        editor.push_back(millisecondsToFirstPaint([] { return std::make_unique<TFrmLabelm>(); }));
    }
    std::printf("first paint, median of %d runs on %s\n", runs,
                qPrintable(QGuiApplication::platformName()));
    std::printf("  bare Qt window   %8.2f ms\n", median(bare));
    std::printf("  main window      %8.2f ms\n", median(editor));
    return 0;
}
