// The table's states: each operation from each state, with the state it leaves, what the links
// and the data source report, and the message of a refusal.

#include "LabelFixture.h"
#include "data/TDataLink.h"
#include "runtime/Exceptions.h"

#include <QTest>

namespace {

// Turns a state into the word used in the test rows and in the log. There is no default branch, so
// a compiler that warns about unhandled enumerators points here when a state is added; until it
// gets a case, such a state reads as an empty string and matches no row.
QString StateName(TDataSetState state) {
    switch (state) {
    case TDataSetState::dsInactive:
        return QStringLiteral("inactive");
    case TDataSetState::dsBrowse:
        return QStringLiteral("browse");
    case TDataSetState::dsEdit:
        return QStringLiteral("edit");
    case TDataSetState::dsInsert:
        return QStringLiteral("insert");
    }
    return {};
}

// Writes down every hook the table calls.
class RecordingLink : public TDataLink {
public:
    // The list is borrowed, so it must outlive the link.
    explicit RecordingLink(QStringList* log)
        : log_(log) {}
    // Each hook appends one word without blanks, so the log joined by spaces can be compared with
    // a row's events column.
    void ActiveChanged() override { *log_ << QStringLiteral("active"); }
    void EditingChanged() override { *log_ << QStringLiteral("editing"); }
    void DataSetChanged() override { *log_ << QStringLiteral("dataset"); }
    // A null field means that the whole record changed. Edit in browse state is expected to give
    // "record", while a write to Height gives "field:Height".
    void RecordChanged(TField* field) override {
        *log_ << (field ? QStringLiteral("field:") + field->FieldName() : QStringLiteral("record"));
    }

private:
    QStringList* log_;
};

// Brings a fixture with Alpha, Bravo, Charlie (or none) into the named starting state.
void Prepare(LabelFixture& f, const QString& start) {
    // The table is left unopened, so RecNo() is expected to be -1 and RecordCount() 0.
    if (start == QLatin1String("closed"))
        return;
    f.table.Open();
    // Nothing is emptied here: operation() builds the fixture without names for this start. The
    // early return skips the step to Bravo, which does not exist.
    if (start == QLatin1String("empty"))
        return;
    // From record 0 to record 1, with a neighbour on both sides. This is where the 1 in most recNo
    // columns comes from. The start "browse" matches none of the branches below and stays here.
    f.table.Next(); // Bravo
    if (start == QLatin1String("edit changed")) {
        f.table.Edit();
        // The write marks the record as changed, so leaving it has something to post. "edit
        // unchanged" omits it to reach the path that cancels instead.
        f.height->setAsFloat(4.25);
    } else if (start == QLatin1String("edit unchanged")) {
        f.table.Edit();
    } else if (start == QLatin1String("insert")) {
        // No field is written, so the new record counts as unchanged and a following Insert is
        // expected to drop it.
        f.table.Insert();
    } else if (start == QLatin1String("insert changed")) {
        f.table.Insert();
        // Delta sorts after Charlie, so once posted it lands at position 3. A name that sorted
        // earlier would change the positions the rows expect.
        f.name->setAsString(QStringLiteral("Delta"));
    }
}

// Carries out one operation by name. Exceptions from the table pass through to operation(), which
// compares their message. QFAIL returns from this function alone, so after an unknown name the
// caller still runs its comparisons, with the failure already recorded.
void Run(TTable& table, TField* height, const QString& operation) {
    if (operation == QLatin1String("Open"))
        table.Open();
    else if (operation == QLatin1String("Close"))
        table.Close();
    else if (operation == QLatin1String("Edit"))
        table.Edit();
    else if (operation == QLatin1String("Insert"))
        table.Insert();
    else if (operation == QLatin1String("Post"))
        table.Post();
    else if (operation == QLatin1String("Cancel"))
        table.Cancel();
    else if (operation == QLatin1String("Delete"))
        table.Delete();
    else if (operation == QLatin1String("Next"))
        table.Next();
    else if (operation == QLatin1String("write"))
        height->setAsFloat(7);
    else
        QFAIL("unknown operation");
}

} // namespace

// Qt Test pairs the slots by name: operation() runs once for each row that operation_data() adds,
// with a new fixture each time, so no row depends on an earlier one.
class TestTableStates : public QObject {
    Q_OBJECT
private slots:
    void operation_data();
    void operation();
};

// The cells of a row follow the order of the columns added here, and operation() must fetch them
// under the same names and types. start goes to Prepare() and op to Run(); the other five describe
// the result. Positions count from 0, and -1 stands for no current record, whether the table is
// closed or empty.
void TestTableStates::operation_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("events");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("count");

    // These texts are compared whole, so a change of wording in the engine's messages fails the
    // rows that use them.
    const QString closed = QStringLiteral("Cannot perform this operation on a closed dataset");
    const QString empty = QStringLiteral("Cannot perform this operation on an empty dataset");
    const QString notEditing = QStringLiteral("Dataset not in edit or insert mode");
    // What leaving edit or insert reports: the link's editing hook, then the source's state
    // signal, then the link's data set hook. Rows where a further step follows append its events
    // to this text.
    const QString toBrowse = QStringLiteral("editing state:browse dataset");

    // Links hear of the opening before the source reports its new state. The cursor starts on
    // Alpha, position 0 of 3.
    QTest::newRow("closed Open") << "closed"
                                 << "Open"
                                 << "browse"
                                 << "active state:browse dataset"
                                 << "" << 0 << 3;
    // These five are refused alike: the message for a closed table, no events, and the table stays
    // inactive.
    for (const char* op : {"Edit", "Insert", "Post", "Delete", "Next"})
        QTest::newRow(QByteArray("closed ").append(op).constData()) << "closed" << op << "inactive"
                                                                    << "" << closed << -1 << 0;
    // Cancel has nothing to undo on a closed table and returns quietly, so it is not in the loop
    // above.
    QTest::newRow("closed Cancel") << "closed"
                                   << "Cancel"
                                   << "inactive"
                                   << ""
                                   << "" << -1 << 0;
    // A field write is refused for the missing edit state, not for the closed table, so the
    // message differs from that of the loop.
    QTest::newRow("closed write") << "closed"
                                  << "write"
                                  << "inactive"
                                  << "" << notEditing << -1 << 0;

    // Edit reports the one record and not the whole data set, since neither the position nor the
    // count changes.
    QTest::newRow("browse Edit") << "browse"
                                 << "Edit"
                                 << "edit"
                                 << "editing state:edit record"
                                 << "" << 1 << 3;
    // The new record is counted before it is posted: it takes position 1, and 3 records become 4.
    QTest::newRow("browse Insert") << "browse"
                                   << "Insert"
                                   << "insert"
                                   << "editing state:insert dataset"
                                   << "" << 1 << 4;
    QTest::newRow("browse Post") << "browse"
                                 << "Post"
                                 << "browse"
                                 << "" << notEditing << 1 << 3;
    // Unlike Post, Cancel outside an edit is no error and reports nothing.
    QTest::newRow("browse Cancel") << "browse"
                                   << "Cancel"
                                   << "browse"
                                   << ""
                                   << "" << 1 << 3;
    // Bravo goes and the cursor keeps position 1, where Charlie now stands among 2 records. The
    // state stays browse, so there is no editing or state event.
    QTest::newRow("browse Delete") << "browse"
                                   << "Delete"
                                   << "browse"
                                   << "dataset"
                                   << "" << 1 << 2;
    QTest::newRow("browse Next") << "browse"
                                 << "Next"
                                 << "browse"
                                 << "dataset"
                                 << "" << 2 << 3;
    QTest::newRow("browse Close") << "browse"
                                  << "Close"
                                  << "inactive"
                                  << "active state:inactive dataset"
                                  << "" << -1 << 0;
    QTest::newRow("browse write") << "browse"
                                  << "write"
                                  << "browse"
                                  << "" << notEditing << 1 << 3;

    // With no record to edit, Edit turns into Insert: this row expects the same results as the
    // next one, a single new record at position 0.
    QTest::newRow("empty Edit inserts") << "empty"
                                        << "Edit"
                                        << "insert"
                                        << "editing state:insert dataset"
                                        << "" << 0 << 1;
    QTest::newRow("empty Insert") << "empty"
                                  << "Insert"
                                  << "insert"
                                  << "editing state:insert dataset"
                                  << "" << 0 << 1;
    // Delete needs a record and is refused with the message for an empty table, whereas Next below
    // simply stays where it is and reports nothing.
    QTest::newRow("empty Delete") << "empty"
                                  << "Delete"
                                  << "browse"
                                  << "" << empty << -1 << 0;
    QTest::newRow("empty Next") << "empty"
                                << "Next"
                                << "browse"
                                << ""
                                << "" << -1 << 0;

    // The edit changed Height and not the name, so Bravo keeps position 1. Post and Cancel expect
    // the same values here, as the stored height is not compared.
    QTest::newRow("edit Post") << "edit changed"
                               << "Post"
                               << "browse" << toBrowse << "" << 1 << 3;
    QTest::newRow("edit Cancel") << "edit changed"
                                 << "Cancel"
                                 << "browse" << toBrowse << "" << 1 << 3;
    // A second Edit changes nothing: no events, and the edit under way goes on.
    QTest::newRow("edit Edit") << "edit changed"
                               << "Edit"
                               << "edit"
                               << ""
                               << "" << 1 << 3;
    QTest::newRow("edit write") << "edit changed"
                                << "write"
                                << "edit"
                                << "field:Height"
                                << "" << 1 << 3;
    // The end of the edit and the removal are reported together, once. A separate "dataset" for
    // the removal would fail this row.
    QTest::newRow("edit Delete") << "edit changed"
                                 << "Delete"
                                 << "browse" << toBrowse << "" << 1 << 2;
    // The edit is finished first with its full report, then the move adds a second "dataset". The
    // cursor ends on Charlie, position 2.
    QTest::newRow("edit Next posts") << "edit changed"
                                     << "Next"
                                     << "browse" << toBrowse + " dataset"
                                     << "" << 2 << 3;
    // The table passes through browse before it enters insert, and links see both changes. The 3
    // stored records and the new one make 4.
    QTest::newRow("edit Insert posts first")
        << "edit changed"
        << "Insert"
        << "insert" << toBrowse + " editing state:insert dataset"
        << "" << 1 << 4;
    // The events and counts equal those of the changed edit, so this pair does not tell posting
    // from cancelling. The two insert rows at the end do, by their count.
    QTest::newRow("unchanged edit Insert cancels first")
        << "edit unchanged"
        << "Insert"
        << "insert" << toBrowse + " editing state:insert dataset"
        << "" << 1 << 4;
    // Closing goes straight from edit to inactive: "active" comes before "editing", and no browse
    // state is reported in between.
    QTest::newRow("edit Close") << "edit changed"
                                << "Close"
                                << "inactive"
                                << "active editing state:inactive dataset"
                                << "" << -1 << 0;

    // Deleting a record that was never posted just drops it: 4 records go back to 3, and the
    // cursor returns to position 1.
    QTest::newRow("insert Delete cancels") << "insert"
                                           << "Delete"
                                           << "browse" << toBrowse << "" << 1 << 3;
    QTest::newRow("insert Cancel") << "insert"
                                   << "Cancel"
                                   << "browse" << toBrowse << "" << 1 << 3;
    // Posting moves the record from position 1, where it was inserted, to its sorted place: Delta
    // goes to position 3 of 4.
    QTest::newRow("insert Post") << "insert changed"
                                 << "Post"
                                 << "browse" << toBrowse << "" << 3 << 4;
    // Delta is posted first and moves to position 3; the next new record then goes in at that
    // position. That makes 3 + 1 + 1 = 5 records.
    QTest::newRow("insert Insert posts first")
        << "insert changed"
        << "Insert"
        << "insert" << toBrowse + " editing state:insert dataset"
        << "" << 3 << 5;
    // The untouched new record is dropped before another is added, so the count is 3 + 1 = 4 and
    // not 5.
    QTest::newRow("unchanged insert Insert cancels first")
        << "insert"
        << "Insert"
        << "insert" << toBrowse + " editing state:insert dataset"
        << "" << 1 << 4;
}

// Brings a table into the start state, attaches the listeners, runs one operation and compares all
// that can be observed of it. The listeners come after Prepare(), so the events of getting there
// stay out of the log.
void TestTableStates::operation() {
    QFETCH(QString, start);
    QFETCH(QString, op);
    QFETCH(QString, state);
    QFETCH(QString, events);
    QFETCH(QString, message);
    QFETCH(int, recNo);
    QFETCH(int, count);

    const QStringList names = start == QLatin1String("empty")
                                  ? QStringList()
                                  : QStringList{QStringLiteral("Alpha"), QStringLiteral("Bravo"),
                                                QStringLiteral("Charlie")};
    LabelFixture f(names);
    Prepare(f, start);
    QStringList log;
    RecordingLink link(&log);
    link.setDataSource(&f.source);
    // Drops whatever attaching the link reported, so the log holds just the operation's own
    // events.
    log.clear();
    // The signal writes into the same list as the link's hooks, which is how the rows can fix the
    // order between the two.
    connect(&f.source, &TDataSource::OnStateChange, this,
            [&] { log << QStringLiteral("state:") + StateName(f.source.State()); });

    // Stays empty when nothing is thrown, so an empty message column also checks that the
    // operation was not refused.
    QString raised;
    try {
        Run(f.table, f.height, op);
    } catch (const Exception& error) {
        raised = error.Message();
    }
    // Compared first because a failed QCOMPARE leaves the function: an unexpected refusal is then
    // shown itself, not the wrong state it leads to.
    QCOMPARE(raised, message);
    QCOMPARE(StateName(f.table.State()), state);
    QCOMPARE(log.join(QLatin1Char(' ')), events);
    QCOMPARE(f.table.RecNo(), recNo);
    QCOMPARE(f.table.RecordCount(), count);
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestTableStates)
#include "TestTableStates.moc"
