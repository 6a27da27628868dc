// Opens the label table of the configuration file given as argument and tries each change,
// printing what happens: run by a user who may not write the file.

#include "LabelRecord.h"
#include "LabelTable.h"
#include "data/TDataLink.h"
#include "data/TDataSource.h"
#include "data/TTable.h"
#include "runtime/Exceptions.h"

#include <QCoreApplication>
#include <QTextStream>
#include <functional>

namespace {

// Browse is the one state told apart, so "other" after an attempt shows that the table has left
// it.
QString StateName(TDataSetState state) {
    return state == TDataSetState::dsBrowse ? QStringLiteral("browse") : QStringLiteral("other");
}

// Gives "done" for success or the message of the exception; main compares the result of Open with
// that same word. Exceptions of other types pass through and end the program.
QString Outcome(const std::function<void()>& operation) {
    try {
        operation();
        return QStringLiteral("done");
    } catch (const Exception& error) {
        return error.Message();
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Set before the table is opened through its alias. Without an argument, value(1) is an empty
    // string.
    qputenv("TABLEDB_CONFIG", app.arguments().value(1).toLocal8Bit());
    QTextStream out(stdout);
    TTable table;
    table.setDatabaseName(QStringLiteral("HLVDB"));
    table.setTableName(LabelTable::FileName());
    TDataSource source;
    source.setDataSet(&table);
    TDataLink link;
    link.setDataSource(&source);
    // A failed Open is the one outcome that ends with exit code 1; refused changes are printed and
    // the run goes on to exit code 0.
    const QString opened = Outcome([&] { table.Open(); });
    if (opened != QLatin1String("done")) {
        out << "open: " << opened << "\n";
        return 1;
    }
    out << "open: " << StateName(table.State()) << ", " << table.RecordCount()
        << " records, CanModify " << table.CanModify() << "\n";
    // The attempts share one table, so each starts from the state the one before it left.
    const bool editing = link.Edit();
    out << "link Edit: " << editing << ", " << StateName(table.State()) << "\n";
    out << "Edit: " << Outcome([&] { table.Edit(); }) << "\n";
    out << "Insert: " << Outcome([&] { table.Insert(); }) << "\n";
    out << "Delete: " << Outcome([&] { table.Delete(); }) << "\n";
    out << "write: "
        << Outcome([&] { table.FieldByName(LabelRecord::Height.Name())->setAsFloat(1); }) << "\n";
    return 0;
}
