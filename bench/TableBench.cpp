// Times the table engine on label tables of growing size: opening to the first record shown,
// and the median of a post of an edit, a post of an insert and a delete.

#include "BenchTable.h"
#include "LabelFields.h"
#include "LabelTable.h"
#include "data/TDataLink.h"
#include "data/TDataSource.h"
#include "data/TTable.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTextStream>
#include <functional>
#include <memory>

namespace {

// Rounds of edit, insert and delete. The openings take a fifth of it, 51 / 5 = 10.
constexpr int Repeats = 51;

// What a control does when the record changes: reads its field for display.
class ShownName : public TFieldDataLink {
public:
    QString text;
    // Without a field the text is emptied, so a name from an earlier record cannot linger.
    void DataSetChanged() override { text = Field() ? Field()->AsString() : QString(); }
};

// The table is declared first because the fields are built on its address; being destroyed in
// reverse order, the link and the source go before the table they refer to.
struct LabelTableForm {
    TTable table;
    TDataSource source;
    ShownName shown;
    LabelFields fields{&table};

    LabelTableForm() {
        table.setObjectName(QStringLiteral("TblLabel"));
        table.setDatabaseName(QStringLiteral("HLVDB"));
        table.setTableName(LabelTable::FileName());
        source.setDataSet(&table);
        shown.setFieldName(LabelRecord::LabelName.Name());
        shown.setDataSource(&source);
    }
};

struct Figures {
    double open = 0;
    double postEdit = 0;
    double postInsert = 0;
    double remove = 0;
};

Figures Measure(int count) {
    const BenchTable labels(count);

    Figures figures;
    std::vector<double> opens;
    for (int i = 0; i < Repeats / 5; ++i) {
        LabelTableForm form;
        opens.push_back(Milliseconds([&] { form.table.Open(); }));
        // Makes sure the timed opening really reached the display link: the lowest name, "Label
        // 0000000", must have arrived. This needs a table with at least one label.
        if (form.shown.text != BenchTable::LabelName(0))
            qFatal("first record not shown");
    }
    figures.open = Median(opens);

    LabelTableForm form;
    form.table.Open();
    TField* height = form.fields[LabelRecord::Height];
    TField* name = form.fields[LabelRecord::LabelName];
    // Picks a record from 0 up to, but not including, the record count. Each round inserts one
    // label and deletes one, so the table keeps its size from round to round and is not emptied.
    auto anywhere = [&] {
        form.table.MoveTo(int(QRandomGenerator::global()->bounded(form.table.RecordCount())));
    };
    std::vector<double> edits, inserts, deletes;
    for (int i = 0; i < Repeats; ++i) {
        anywhere();
        form.table.Edit();
        height->setAsFloat(1.0 + i / 100.0);
        // Moving, entering edit mode and setting the value stay outside the clock; the post alone
        // is timed.
        edits.push_back(Milliseconds([&] { form.table.Post(); }));

        anywhere();
        form.table.Insert();
        // Somewhere among the stored names, and never the same twice.
        const int near = int(QRandomGenerator::global()->bounded(count));
        // With near 3 in round 7 the name is "Label 0000006 7", which sorts directly behind the
        // stored "Label 0000006".
        name->setAsString(BenchTable::LabelName(2 * near) + QStringLiteral(" %1").arg(i));
        height->setAsFloat(0.5);
        inserts.push_back(Milliseconds([&] { form.table.Post(); }));

        anywhere();
        deletes.push_back(Milliseconds([&] { form.table.Delete(); }));
    }
    figures.postEdit = Median(edits);
    figures.postInsert = Median(inserts);
    figures.remove = Median(deletes);
    return figures;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    out << "labels     open+first  post-edit  post-insert  delete   (ms; medians)\n";
    double openAtTen = 0;
    for (int count : {10, 1000, 100000}) {
        const Figures f = Measure(count);
        // 10 is the first size, so the baseline is known before the line for 100000 subtracts it.
        if (count == 10)
            openAtTen = f.open;
        out << QStringLiteral("%1 %2 %3 %4 %5\n")
                   .arg(count, 7)
                   .arg(f.open, 12, 'f', 2)
                   .arg(f.postEdit, 10, 'f', 2)
                   .arg(f.postInsert, 12, 'f', 2)
                   .arg(f.remove, 7, 'f', 2);
        if (count == 100000)
            out << QStringLiteral("opening at 100000 costs %1 ms more than at 10\n")
                       .arg(f.open - openAtTen, 0, 'f', 2);
        // Shows each line as soon as its size is measured, before the longer run for the next one.
        out.flush();
    }
    return 0;
}
