/*
 * Checks a TDBGrid against the label table it is bound to: keys, clicks and table calls go in, and
 * the cells, the selected row and the table's record number must agree afterwards. Each test
 * builds a LabelList, which keeps the table, the grid and a window together and leaves the table
 * closed, so the test picks the moment to open it. Key tests must also show the window and focus
 * the grid before pressing anything. Rows and record numbers both count from zero in key order, so
 * one number serves for the model row, the selection and RecNo.
 */
#include "ControlWindow.h"
#include "LabelFixture.h"
#include "controls/TDBGrid.h"

#include <QHeaderView>
#include <QTest>

namespace {

// The zero padding makes alphabetical order the same as numeric order, so the record at row n is
// the one numbered n: Names(30) runs from "Label 00" to "Label 29", Names(300) from "Label 000" to
// "Label 299". A count of exactly 100 still fits two digits, as its last number is 99.
QStringList Names(int count) {
    QStringList names;
    for (int row = 0; row < count; ++row)
        names << QStringLiteral("Label %1").arg(row, count > 100 ? 3 : 2, 10, QLatin1Char('0'));
    return names;
}

// The label list bound to a fixture's table, showing "Label Name", in a window of its own.
struct LabelList {
    // Members are initialised in the order they are declared, not as listed here, so grid already
    // exists when it is handed to window. Moving window above grid would pass on an uninitialised
    // pointer.
    explicit LabelList(const QStringList& names)
        : fixture(names)
        , window(grid) {
        // With one visible field, column 0 is the label name, which Cells and the selection checks
        // rely on.
        grid->setVisibleFields({QStringLiteral("Label Name")});
        grid->setDataSource(&fixture.source);
    }

    // Reads through the model rather than the screen, so it works before the window is shown and
    // also covers rows scrolled out of view. A record without a name gives an empty string.
    QStringList Cells() const {
        QStringList cells;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            cells << grid->model()->index(row, 0).data().toString();
        return cells;
    }

    // The rows selected in the list: the current record's alone.
    QList<int> SelectedRows() const {
        // selectedRows lists a row only when all its columns are selected, so a result of one
        // number also shows that the whole row is marked.
        QList<int> rows;
        for (const QModelIndex& index : grid->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }

    // A widget has keyboard focus only while its window is active, so the window comes first.
    // False means the keys to follow would prove nothing, hence the callers' QVERIFY.
    bool Focus() {
        if (!window.ShowActive())
            return false;
        grid->setFocus(Qt::OtherFocusReason);
        return grid->hasFocus();
    }

    // Declared first and so destroyed last: the table outlives the window.
    LabelFixture fixture;
    TDBGrid* grid = new TDBGrid;
    ControlWindow window;
};

} // namespace

class TestDBGrid : public QObject {
    Q_OBJECT

private slots:
    void showsOneColumnPerVisibleField_data() {
        QTest::addColumn<QStringList>("visible");
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("name") << QStringList{"Label Name"} << QStringList{"Label Name"};
        // Height comes after Label Name in the table, as the last row of this data shows, so this
        // passes only if the list given sets the order.
        QTest::newRow("two, in the order given")
            << QStringList{"Height", "Label Name"} << QStringList{"Height", "Label Name"};
        QTest::newRow("unknown field left out")
            << QStringList{"Label Name", "Colour"} << QStringList{"Label Name"};
        // An empty list means no restriction rather than no columns.
        QTest::newRow("none named: every field")
            << QStringList{}
            << QStringList{"Label Name", "Left Margin",    "Top Margin",   "Height",
                           "Width",      "Horizontal Gap", "Vertical Gap", "Across",
                           "Down",       "Continuous Feed"};
    }

    void showsOneColumnPerVisibleField() {
        QFETCH(QStringList, visible);
        QFETCH(QStringList, titles);
        LabelList list({"Alpha"});
        // Replaces the single field set by LabelList's constructor, before the table has been
        // opened.
        list.grid->setVisibleFields(visible);
        list.fixture.table.Open();
        QStringList shown;
        for (int column = 0; column < list.grid->model()->columnCount(); ++column)
            shown << list.grid->model()->headerData(column, Qt::Horizontal).toString();
        QCOMPARE(shown, titles);
    }

    // The names are given out of order, so the sorted cells must come from the table's key. The
    // list has to be empty both before the table opens and after it closes.
    void listsTheRecordsInKeyOrder() {
        LabelList list({"Charlie", "Alpha", "Bravo"});
        QCOMPARE(list.grid->model()->rowCount(), 0);
        list.fixture.table.Open();
        QCOMPARE(list.Cells(), (QStringList{"Alpha", "Bravo", "Charlie"}));
        QCOMPARE(list.SelectedRows(), QList<int>{0});
        // The column must have room for forty characters although the longest name here has seven,
        // so a width fitted to the contents would fail.
        const QString fortyCharacters = QStringLiteral("Avery 5160 Easy Peel Address Labels, 1x4");
        QVERIFY(list.grid->fontMetrics().horizontalAdvance(fortyCharacters) <
                list.grid->columnWidth(0));
        list.fixture.table.Close();
        QCOMPARE(list.grid->model()->rowCount(), 0);
    }

    // The expected record is start + rows + pages * pageRows. Moves of known length go in rows,
    // such as End from 3, which is 3 + 26 = 29; a page depends on the height of the window and is
    // measured in the test. Page Down from 28 stops at the last record, so it counts as one row
    // and not as a page.
    void keysMoveTheCurrentRecord_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("rows");  // rows moved
        QTest::addColumn<int>("pages"); // and pages moved
        QTest::newRow("down") << 0 << QKeyCombination(Qt::Key_Down) << 1 << 0;
        QTest::newRow("up") << 5 << QKeyCombination(Qt::Key_Up) << -1 << 0;
        QTest::newRow("up at the first") << 0 << QKeyCombination(Qt::Key_Up) << 0 << 0;
        QTest::newRow("down at the last adds nothing")
            << 29 << QKeyCombination(Qt::Key_Down) << 0 << 0;
        QTest::newRow("home") << 10 << QKeyCombination(Qt::Key_Home) << -10 << 0;
        QTest::newRow("end") << 3 << QKeyCombination(Qt::Key_End) << 26 << 0;
        QTest::newRow("ctrl+home")
            << 10 << QKeyCombination(Qt::ControlModifier, Qt::Key_Home) << -10 << 0;
        QTest::newRow("page down") << 0 << QKeyCombination(Qt::Key_PageDown) << 0 << 1;
        QTest::newRow("page up") << 29 << QKeyCombination(Qt::Key_PageUp) << 0 << -1;
        QTest::newRow("page down near the end")
            << 28 << QKeyCombination(Qt::Key_PageDown) << 1 << 0;
    }

    void keysMoveTheCurrentRecord() {
        QFETCH(int, start);
        QFETCH(QKeyCombination, key);
        QFETCH(int, rows);
        QFETCH(int, pages);
        LabelList list(Names(30));
        list.fixture.table.Open();
        list.fixture.table.MoveTo(start);
        QVERIFY(list.Focus());
        // Integer division drops a row that is only partly visible at the bottom.
        const int pageRows = list.grid->viewport()->height() / list.grid->rowHeight(0);
        // Keeps the page rows of the data meaningful. With one row to a page, Page Down would look
        // like Down; with 28 or more, a page from 0 or from 29 would come to the end of the 30
        // records or close to it, where a stop at the edge could hide a wrong page length. At 27
        // rows, Page Up from 29 still lands on 2.
        QVERIFY(pageRows > 1 && pageRows < 28);
        QTest::keyClick(list.grid, key.key(), key.keyboardModifiers());
        const int expected = start + rows + pages * pageRows;
        QCOMPARE(list.fixture.table.RecNo(), expected);
        // Down on the last record must not append a new one.
        QCOMPARE(list.fixture.table.RecordCount(), 30);
        QCOMPARE(list.SelectedRows(), QList<int>{expected});
        // The new current row must be scrolled fully into view, not merely selected; contains
        // fails if any part of it is cut off.
        const QRect current = list.grid->visualRect(list.grid->model()->index(expected, 0));
        QVERIFY(list.grid->viewport()->rect().contains(current));
    }

    // A table larger than the rows read at open is counted once they are drawn; a key pressed
    // before that counts first.
    void largeTableCountedAfterItsFirstRows_data() {
        QTest::addColumn<QKeyCombination>("key"); // pressed before the list has painted
        QTest::addColumn<int>("expected");
        // A default QKeyCombination holds Key_unknown, which the test takes to mean that no key is
        // pressed.
        QTest::newRow("none") << QKeyCombination() << 0;
        QTest::newRow("end") << QKeyCombination(Qt::Key_End) << 299;
        QTest::newRow("down") << QKeyCombination(Qt::Key_Down) << 1;
    }

    void largeTableCountedAfterItsFirstRows() {
        QFETCH(QKeyCombination, key);
        QFETCH(int, expected);
        LabelList list(Names(300));
        // The window is shown and focused while the table is still closed, so the key can follow
        // straight after Open, before the rows have been painted.
        QVERIFY(list.Focus());
        list.fixture.table.Open();
        // After a key the full count is checked at once, without waiting: End can reach record 299
        // only if the rows were counted before the move.
        if (key.key() != Qt::Key_unknown) {
            QTest::keyClick(list.grid, key.key(), key.keyboardModifiers());
            QCOMPARE(list.grid->model()->rowCount(), 300);
        }
        // Without a key the count comes later, so this keeps running the event loop until the
        // model reports 300 rows or the time is up.
        QTRY_COMPARE(list.grid->model()->rowCount(), 300);
        // The header must have followed the added rows too, or the indicators would stop short of
        // the records.
        QCOMPARE(list.grid->verticalHeader()->count(), 300);
        QCOMPARE(list.fixture.table.RecNo(), expected);
        QCOMPARE(list.SelectedRows(), QList<int>{expected});
        // value returns an empty string when the list is too short, so a missing row fails the
        // comparison instead of stopping the program.
        QCOMPARE(list.Cells().value(299), QStringLiteral("Label 299"));
    }

    void clickMakesARecordCurrent_data() {
        QTest::addColumn<bool>("onIndicator");
        QTest::newRow("on the row's cell") << false;
        QTest::newRow("on the row's indicator") << true;
    }

    void clickMakesARecordCurrent() {
        QFETCH(bool, onIndicator);
        LabelList list(Names(5));
        list.fixture.table.Open();
        // The row's position is taken after the window is shown, when the grid has its final size.
        QVERIFY(list.window.ShowActive());
        const QRect cell = list.grid->visualRect(list.grid->model()->index(3, 0));
        if (onIndicator) {
            // The indicators are the vertical header, a widget with its own viewport. Its rows
            // line up with the grid's, so the cell's vertical centre serves for both, while the
            // horizontal position comes from the header's width.
            QHeaderView* indicator = list.grid->verticalHeader();
            QTest::mouseClick(indicator->viewport(), Qt::LeftButton, {},
                              QPoint(indicator->width() / 2, cell.center().y()));
        } else {
            QTest::mouseClick(list.grid->viewport(), Qt::LeftButton, {}, cell.center());
        }
        QCOMPARE(list.fixture.table.RecNo(), 3);
        QCOMPARE(list.SelectedRows(), QList<int>{3});
        // The field must read from the record clicked, which shows that the table itself moved and
        // not just the highlight.
        QCOMPARE(list.fixture.name->AsString(), QString("Label 03"));
    }

    void keysThatLeaveTheRecordAlone_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("leaves");
        QTest::newRow("tab leaves") << QKeyCombination(Qt::Key_Tab) << true;
        // Tabbing backwards is expected to reach the same other control as tabbing forwards.
        QTest::newRow("shift+tab leaves")
            << QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab) << true;
        QTest::newRow("insert") << QKeyCombination(Qt::Key_Insert) << false;
        QTest::newRow("delete") << QKeyCombination(Qt::Key_Delete) << false;
        QTest::newRow("ctrl+delete")
            << QKeyCombination(Qt::ControlModifier, Qt::Key_Delete) << false;
        // Every name here begins with L, so a search by typed letter would find a match and move
        // off the record.
        QTest::newRow("letter") << QKeyCombination(Qt::Key_L) << false;
        QTest::newRow("space") << QKeyCombination(Qt::Key_Space) << false;
        QTest::newRow("enter") << QKeyCombination(Qt::Key_Return) << false;
        QTest::newRow("f2") << QKeyCombination(Qt::Key_F2) << false;
    }

    // Tab moves on as from any control, with no cell-to-cell tabbing; nothing edits.
    void keysThatLeaveTheRecordAlone() {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, leaves);
        LabelList list(Names(3));
        list.fixture.table.Open();
        // The middle of three records, so a stray move in either direction would show.
        list.fixture.table.MoveTo(1);
        QVERIFY(list.Focus());
        QTest::keyClick(list.grid, key.key(), key.keyboardModifiers());
        QCOMPARE(list.window.Other->hasFocus(), leaves);
        QCOMPARE(list.fixture.table.State(), TDataSetState::dsBrowse);
        QCOMPARE(list.fixture.table.RecNo(), 1);
        QCOMPARE(list.Cells(), Names(3));
        QCOMPARE(list.SelectedRows(), QList<int>{1});
    }

    // Delta is typed into the row in front of Charlie. Posting sorts it behind Charlie, so the
    // current row goes from 1 to 2; cancelling drops it, and row 1 is Charlie again.
    void showsThePendingInsertAtItsPlace_data() {
        QTest::addColumn<bool>("post");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("currentAfter");
        QTest::newRow("posted") << true << QStringList{"Alpha", "Charlie", "Delta", "Echo"} << 2;
        QTest::newRow("cancelled") << false << QStringList{"Alpha", "Charlie", "Echo"} << 1;
    }

    void showsThePendingInsertAtItsPlace() {
        QFETCH(bool, post);
        QFETCH(QStringList, after);
        QFETCH(int, currentAfter);
        LabelList list({"Alpha", "Charlie", "Echo"});
        list.fixture.table.Open();
        list.fixture.table.MoveTo(1);
        list.fixture.table.Insert();
        // The new record takes the place of the current one, pushing Charlie down, and shows as a
        // blank row.
        QCOMPARE(list.Cells(), (QStringList{"Alpha", "", "Charlie", "Echo"}));
        QCOMPARE(list.SelectedRows(), QList<int>{1});
        list.fixture.name->setAsString(QStringLiteral("Delta"));
        // Typing the name changes the cell but not the place: Delta stays in front of Charlie, out
        // of order, until it is posted.
        QCOMPARE(list.Cells(), (QStringList{"Alpha", "Delta", "Charlie", "Echo"}));
        if (post)
            list.fixture.table.Post();
        else
            list.fixture.table.Cancel();
        QCOMPARE(list.Cells(), after);
        QCOMPARE(list.SelectedRows(), QList<int>{currentAfter});
    }

    // Lists the signals expected as well as the result, so a list that rebuilds itself to reach
    // the right rows fails. Renaming Charlie to Foxtrot moves it from row 1 to 2 with no row
    // coming or going, as the row count stays the same. Bravo's row is announced once, when the
    // insert begins; it sorts to that same place 1, so posting announces nothing more.
    void ownWritesMoveTheRowsShown_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("currentAfter");
        QTest::addColumn<QStringList>("moves"); // rows the list was told came (+) or went (-)
        QTest::newRow("edit saved")
            << "edit" << QStringList{"Alpha", "Charlie", "Echo"} << 1 << QStringList{};
        QTest::newRow("rename saved")
            << "rename" << QStringList{"Alpha", "Echo", "Foxtrot"} << 2 << QStringList{};
        QTest::newRow("new label saved")
            << "insert" << QStringList{"Alpha", "Bravo", "Charlie", "Echo"} << 1
            << QStringList{"+1"};
        QTest::newRow("new label cancelled")
            << "cancel" << QStringList{"Alpha", "Charlie", "Echo"} << 1 << QStringList{"+1", "-1"};
        QTest::newRow("deleted") << "delete" << QStringList{"Alpha", "Echo"} << 1
                                 << QStringList{"-1"};
    }

    void ownWritesMoveTheRowsShown() {
        QFETCH(QString, write);
        QFETCH(QStringList, after);
        QFETCH(int, currentAfter);
        QFETCH(QStringList, moves);
        LabelList list({"Alpha", "Charlie", "Echo"});
        TTable& table = list.fixture.table;
        table.Open();
        table.MoveTo(1);
        // Collects the signals in order as text, such as "+1" for a row inserted at 1. A reset is
        // noted as well, and as no data row expects one, it fails the test.
        QStringList told;
        QAbstractItemModel* model = list.grid->model();
        connect(
            model, &QAbstractItemModel::rowsInserted, this,
            [&told](const QModelIndex&, int first) { told << QStringLiteral("+%1").arg(first); });
        connect(
            model, &QAbstractItemModel::rowsRemoved, this,
            [&told](const QModelIndex&, int first) { told << QStringLiteral("-%1").arg(first); });
        connect(model, &QAbstractItemModel::modelReset, this, [&told] { told << "reset"; });
        if (write == "edit" || write == "rename") {
            table.Edit();
            if (write == "rename")
                list.fixture.name->setAsString(QStringLiteral("Foxtrot"));
            // Gives the plain edit something to save without touching the key, so the record keeps
            // its place.
            list.fixture.height->setAsFloat(4.25);
            table.Post();
        } else if (write == "insert" || write == "cancel") {
            table.Insert();
            list.fixture.name->setAsString(QStringLiteral("Bravo"));
            if (write == "insert")
                table.Post();
            else
                table.Cancel();
        } else {
            table.Delete();
        }
        // The signals are compared before the cells, while the record of them holds nothing but
        // the write itself.
        QCOMPARE(told, moves);
        QCOMPARE(list.Cells(), after);
        QCOMPARE(list.grid->verticalHeader()->count(), after.size());
        QCOMPARE(list.SelectedRows(), QList<int>{currentAfter});
        QCOMPARE(list.fixture.StoredNames(),
                 write == "cancel" ? QStringList({"Alpha", "Charlie", "Echo"}) : after);
    }

    // An edit begun on the record shown reads the list again when another program has written,
    // and the list follows, still marking the record being edited.
    void editShowsOthersWrites() {
        LabelList list({"Alpha", "Charlie", "Echo"});
        TTable& table = list.fixture.table;
        table.Open();
        // Charlie is current at row 1. The other connection then adds Bravo in front of it, so the
        // re-reading in Edit must carry the record number to 2 for the edit to stay on Charlie.
        table.MoveTo(1);
        QCOMPARE(list.fixture.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Bravo')"),
                 0);
        table.Edit();
        QCOMPARE(table.RecNo(), 2);
        QCOMPARE(list.Cells(), (QStringList{"Alpha", "Bravo", "Charlie", "Echo"}));
        QCOMPARE(list.SelectedRows(), QList<int>{2});
    }
};

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(TestDBGrid)
#include "TestDBGrid.moc"
