// Times the list as the user drives it, through the grid and its model, on label tables of 10 to
// 1,000,000 labels: opening to the first paint, what the list leaves until it is idle, the last
// row, a page up from the end, a Save of an edit at the end, a Save of a new label and a Delete of
// the last label. Each figure is printed beside the same action at 10 labels. Prints figures;
// asserts nothing.

#include "BenchTable.h"
#include "LabelFields.h"
#include "LabelTable.h"
#include "controls/TDBGrid.h"
#include "data/TDataSource.h"
#include "data/TTable.h"
#include "forms/Application.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTextStream>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr int Repeats = 21;

// The editor's list over its table, shown offscreen at the editor's size.
struct ListForm {
    TTable table;
    TDataSource source;
    TDBGrid grid;
    LabelFields fields{&table};

    ListForm() {
        table.setObjectName(QStringLiteral("TblLabel"));
        table.setDatabaseName(QStringLiteral("HLVDB"));
        table.setTableName(LabelTable::FileName());
        source.setDataSet(&table);
        grid.setDataSource(&source);
        grid.setVisibleFields({LabelRecord::LabelName.Name()});
        grid.resize(300, 400);
        grid.show();
    }

    void Key(Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(&grid, &press);
    }
    // What the user waits for: the rows drawn again.
    void Paint() {
        QCoreApplication::processEvents();
        grid.viewport()->repaint();
    }
    // What the list leaves until the window is idle, and the rows drawn again.
    void Idle() {
        // Twice: what the first pass runs may leave work of its own, as the list's layout.
        for (int pass = 0; pass < 2; ++pass) {
            bool idle = false;
            QTimer::singleShot(0, [&idle] { idle = true; });
            while (!idle)
                QCoreApplication::processEvents();
        }
        grid.viewport()->repaint();
    }
};

struct Figures {
    double open = 0;
    double idle = 0;
    double last = 0;
    double pageUp = 0;
    double scroll = 0;
    double firstRename = 0;
    double firstEdit = 0;
    double saveEdit = 0;
    double firstInsert = 0;
    double saveInsert = 0;
    double remove = 0;
};

Figures Measure(int count) {
    const BenchTable labels(count);

    Figures figures;
    std::vector<double> opens, idles, lasts;
    for (int i = 0; i < Repeats / 3; ++i) {
        ListForm form;
        opens.push_back(Milliseconds([&] {
            form.table.Open();
            form.Paint();
        }));
        idles.push_back(Milliseconds([&] { form.Idle(); }));
        lasts.push_back(Milliseconds([&] {
            form.Key(Qt::Key_End);
            form.Paint();
        }));
    }
    figures.open = Median(opens);
    figures.idle = Median(idles);
    figures.last = Median(lasts);

    ListForm form;
    form.table.Open();
    form.Paint();
    form.Idle();
    // The first Save of the session: a rename that sorts the label far from every row read.
    form.Key(Qt::Key_End);
    form.Paint();
    form.table.Edit();
    form.fields[LabelRecord::LabelName]->setAsString(BenchTable::LabelName(count / 2 * 2 + 1));
    figures.firstRename = Milliseconds([&] {
        form.table.Post();
        form.Paint();
    });

    form.Key(Qt::Key_End);
    form.Paint();
    std::vector<double> pages;
    for (int i = 0; i < Repeats; ++i)
        pages.push_back(Milliseconds([&] {
            form.Key(Qt::Key_PageUp);
            form.Paint();
        }));
    figures.pageUp = Median(pages);

    // The scroll bar dragged over the list: the rows drawn at each step.
    QScrollBar* bar = form.grid.verticalScrollBar();
    std::vector<double> scrolls;
    for (int i = 1; i <= Repeats; ++i)
        scrolls.push_back(Milliseconds([&] {
            bar->setValue(bar->maximum() * i / (Repeats + 1));
            form.Paint();
        }));
    figures.scroll = Median(scrolls);

    std::vector<double> edits, inserts, deletes;
    for (int i = 0; i < Repeats; ++i) {
        form.Key(Qt::Key_End);
        form.Paint();
        form.table.Edit();
        form.fields[LabelRecord::Height]->setAsFloat(1.0 + i / 100.0);
        edits.push_back(Milliseconds([&] {
            form.table.Post();
            form.Paint();
        }));

        form.table.Insert();
        // Among the stored names, at a place of its own each time.
        form.fields[LabelRecord::LabelName]->setAsString(
            BenchTable::LabelName(2 * (count - 1 - i * count / Repeats) + 1) +
            QStringLiteral(" %1").arg(i));
        form.fields[LabelRecord::Height]->setAsFloat(0.5);
        inserts.push_back(Milliseconds([&] {
            form.table.Post();
            form.Paint();
        }));

        form.Key(Qt::Key_End);
        form.Paint();
        deletes.push_back(Milliseconds([&] {
            form.table.Delete();
            form.Paint();
        }));
    }
    figures.firstEdit = edits.front();
    figures.saveEdit = Median(edits);
    figures.firstInsert = inserts.front();
    figures.saveInsert = Median(inserts);
    figures.remove = Median(deletes);
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TApplication application;
    QTextStream out(stdout);
    const std::vector<int> sizes = argc > 1 ? std::vector<int>{10, QString(argv[1]).toInt()}
                                            : std::vector<int>{10, 100000, 1000000};
    std::vector<Figures> all;
    for (int count : sizes)
        all.push_back(Measure(count));

    const std::vector<std::pair<const char*, double Figures::*>> actions{
        {"open to first paint", &Figures::open},
        {"then until idle (the count)", &Figures::idle},
        {"last row (End)", &Figures::last},
        {"page up from the end", &Figures::pageUp},
        {"scroll bar dragged, a step", &Figures::scroll},
        {"first Save of a rename to the middle", &Figures::firstRename},
        {"first Save of an edit at the end", &Figures::firstEdit},
        {"Save of an edit at the end", &Figures::saveEdit},
        {"first Save of a new label", &Figures::firstInsert},
        {"Save of a new label", &Figures::saveInsert},
        {"Delete of the last label", &Figures::remove},
    };
    out << QStringLiteral("%1").arg("ms, medians of " + QString::number(Repeats), -38);
    for (int count : sizes)
        out << QStringLiteral("%1").arg(count, 10);
    out << QStringLiteral("  largest/10\n");
    for (const auto& [name, member] : actions) {
        out << QStringLiteral("%1").arg(QString::fromLatin1(name), -38);
        for (const Figures& figures : all)
            out << QStringLiteral("%1").arg(figures.*member, 10, 'f', 2);
        out << QStringLiteral("%1\n").arg(all.back().*member / all.front().*member, 9, 'f', 1);
    }
    return 0;
}
