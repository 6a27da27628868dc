// The cursor: records in key order after inserts and posts, an insert at the current row,
// the current record after a delete, rows read beyond the first fetched block, operations on a
// table not counted yet, and positions in a large table found from sampled keys.

#include "LabelFixture.h"
#include "runtime/Exceptions.h"

#include <QSqlQuery>
#include <QTest>

namespace {

// Lists the names by row number, as a grid would read them. A record being inserted counts as a
// row and gives an empty string until it has a name.
QStringList Shown(LabelFixture& f) {
    QStringList names;
    for (int row = 0; row < f.table.RecordCount(); ++row)
        names << f.table.ValueAt(row, f.name).toString();
    return names;
}

// Leaves the new record current, which the callers rely on when they check RecNo afterwards.
void InsertNamed(LabelFixture& f, const QString& name) {
    f.table.Insert();
    f.name->setAsString(name);
    f.table.Post();
}

} // namespace

// Most checks compare the cursor's row number and rows with a list worked out by hand or with the
// names read by the second connection. Row numbers start at 0.
class TestTableCursor : public QObject {
    Q_OBJECT
private slots:
    void keyOrder_data();
    void keyOrder();
    void renameMovesRecord();
    void insertAtCurrentRow_data();
    void insertAtCurrentRow();
    void cursorAfterDelete_data();
    void cursorAfterDelete();
    void rowsBeyondFirstBlock();
    void operationBeforeTheCount_data();
    void operationBeforeTheCount();
    void positionsInLargeTable();
    void ownWriteAfterAPlainCount_data();
    void ownWriteAfterAPlainCount();
};

void TestTableCursor::keyOrder_data() {
    QTest::addColumn<QStringList>("inserted");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("reverse") << QStringList{"Charlie", "Bravo", "Alpha"}
                             << QStringList{"Alpha", "Bravo", "Charlie"};
    QTest::newRow("capitals before small letters")
        << QStringList{"delta", "Alpha", "charlie", "Bravo"}
        << QStringList{"Alpha", "Bravo", "charlie", "delta"};
    // A record without a name sorts ahead of the named ones.
    QTest::newRow("no name first")
        << QStringList{"Mike", "", "Alpha"} << QStringList{"", "Alpha", "Mike"};
    QTest::newRow("prefix before longer") << QStringList{"Avery 5160x", "Avery 5160", "Avery"}
                                          << QStringList{"Avery", "Avery 5160", "Avery 5160x"};
}

// Inserts one at a time, so that each post must find its place among the records already there.
void TestTableCursor::keyOrder() {
    QFETCH(QStringList, inserted);
    QFETCH(QStringList, order);
    LabelFixture f;
    f.table.Open();
    for (const QString& name : inserted) {
        InsertNamed(f, name);
        QCOMPARE(f.name->AsString(), name); // the posted record stays current
        QCOMPARE(f.table.ValueAt(f.table.RecNo(), f.name).toString(), name);
    }
    QCOMPARE(Shown(f), order);
    QCOMPARE(f.StoredNames(), order);
    // The rows shown before may have been kept up to date by the inserts; after reopening they
    // have to be read afresh, and the order must be the same.
    f.table.Close();
    f.table.Open();
    QCOMPARE(Shown(f), order);
}

// The name is the key, so changing it moves the record: Alpha leaves row 0, Bravo and Charlie move
// up, and Delta lands in row 2. The cursor goes with the record, and its other fields stay as they
// were.
void TestTableCursor::renameMovesRecord() {
    LabelFixture f({"Alpha", "Bravo", "Charlie"});
    f.table.Open();
    f.table.Edit(); // Alpha
    f.name->setAsString("Delta");
    f.table.Post();
    QCOMPARE(Shown(f), QStringList({"Bravo", "Charlie", "Delta"}));
    QCOMPARE(f.table.RecNo(), 2);
    QCOMPARE(f.name->AsString(), QString("Delta"));
    QCOMPARE(f.height->AsFloat(), 1.5);
}

void TestTableCursor::insertAtCurrentRow_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("name"); // empty: cancelled instead of posted
    QTest::addColumn<QStringList>("pending");
    QTest::addColumn<int>("rowAfter");
    QTest::addColumn<QString>("currentAfter");

    // The blank row takes row 1 and pushes Charlie down to row 2.
    const QStringList atCharlie{"Alpha", "", "Charlie", "Echo"};
    QTest::newRow("posted before the current") << 1 << "Bravo" << atCharlie << 1 << "Bravo";
    // Delta sorts after Charlie, so the post moves the record from row 1, where it was started, to
    // row 2.
    QTest::newRow("posted after the current") << 1 << "Delta" << atCharlie << 2 << "Delta";
    QTest::newRow("posted last") << 0 << "Zulu" << QStringList{"", "Alpha", "Charlie", "Echo"} << 3
                                 << "Zulu";
    // Cancelling removes the blank row, so Charlie is back in row 1 and is current again.
    QTest::newRow("cancelled") << 1 << "" << atCharlie << 1 << "Charlie";
    QTest::newRow("at the last row")
        << 2 << "" << QStringList{"Alpha", "Charlie", "", "Echo"} << 2 << "Echo";
}

// While the insert is pending, the new record sits where the cursor was. Its key decides the row
// when it is posted, and the cursor follows it there.
void TestTableCursor::insertAtCurrentRow() {
    QFETCH(int, current);
    QFETCH(QString, name);
    QFETCH(QStringList, pending);
    QFETCH(int, rowAfter);
    QFETCH(QString, currentAfter);

    LabelFixture f({"Alpha", "Charlie", "Echo"});
    f.table.Open();
    f.table.MoveTo(current);
    f.table.Insert();
    // The number stays the same although the record under it is now the blank one.
    QCOMPARE(f.table.RecNo(), current);
    QCOMPARE(Shown(f), pending);
    QVERIFY(f.name->IsNull());
    if (name.isEmpty()) {
        f.table.Cancel();
    } else {
        f.name->setAsString(name);
        f.table.Post();
    }
    QCOMPARE(f.table.RecNo(), rowAfter);
    QCOMPARE(f.name->AsString(), currentAfter);
    QCOMPARE(f.table.ValueAt(rowAfter, f.name).toString(), currentAfter);
}

// After a delete the cursor keeps its row number, which then belongs to the next record. Deleting
// the last row steps back by one, and deleting the only row leaves -1 for no record.
void TestTableCursor::cursorAfterDelete_data() {
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("currentAfter");
    QTest::newRow("middle: the next")
        << QStringList{"Alpha", "Bravo", "Charlie"} << 1 << 1 << "Charlie";
    QTest::newRow("first: the next")
        << QStringList{"Alpha", "Bravo", "Charlie"} << 0 << 0 << "Bravo";
    QTest::newRow("last: the previous")
        << QStringList{"Alpha", "Bravo", "Charlie"} << 2 << 1 << "Bravo";
    QTest::newRow("only: none") << QStringList{"Alpha"} << 0 << -1 << "";
}

void TestTableCursor::cursorAfterDelete() {
    QFETCH(QStringList, rows);
    QFETCH(int, current);
    QFETCH(int, recNo);
    QFETCH(QString, currentAfter);

    LabelFixture f(rows);
    f.table.Open();
    f.table.MoveTo(current);
    const QString deleted = f.name->AsString();
    f.table.Delete();
    QCOMPARE(f.table.RecNo(), recNo);
    QCOMPARE(f.name->AsString(), currentAfter);
    QCOMPARE(f.table.RecordCount(), rows.size() - 1);
    // Each name occurs once in these rows, so this takes out just the deleted record.
    rows.removeAll(deleted);
    QCOMPARE(Shown(f), rows);
    QCOMPARE(f.StoredNames(), rows);
    if (rows.isEmpty()) {
        QVERIFY(f.table.IsEmpty());
        // With no current record, Delete must raise an error and not pass silently.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, f.table.Delete());
    }
}

// 300 rows do not fit in one block, so rows far apart come from separate reads, and a pending
// insert must shift the numbers of the rows behind it in each of them.
void TestTableCursor::rowsBeyondFirstBlock() {
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Label %1").arg(i, 3, 10, QLatin1Char('0'));
    LabelFixture f(names);
    f.table.Open();
    QCOMPARE(f.table.RecordCount(), 300);
    // The last row is read before the second block, so the rows are not loaded in order.
    QCOMPARE(f.table.ValueAt(299, f.name).toString(), names[299]);
    QCOMPARE(f.table.ValueAt(64, f.name).toString(), names[64]);
    f.table.MoveTo(200);
    f.table.Insert();
    // Row 199 lies before the blank row and keeps its number. Those behind it move by one, so row
    // 201 shows names[200] and row 300 shows names[299].
    QCOMPARE(f.table.ValueAt(199, f.name).toString(), names[199]);
    QVERIFY(f.table.ValueAt(200, f.name).isNull());
    QCOMPARE(f.table.ValueAt(201, f.name).toString(), names[200]);
    QCOMPARE(f.table.ValueAt(300, f.name).toString(), names[299]);
    f.name->setAsString("Label 050x");
    f.table.Post();
    // "Label 050x" sorts right after "Label 050" in row 50, so it takes row 51 and names[51] moves
    // to row 52.
    QCOMPARE(f.table.RecNo(), 51);
    QCOMPARE(f.table.ValueAt(52, f.name).toString(), names[51]);
    f.table.Last();
    QCOMPARE(f.name->AsString(), names[299]);
    // There are now 301 records, so the last is row 300.
    QCOMPARE(f.table.RecNo(), 300);
}

void TestTableCursor::operationBeforeTheCount_data() {
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("count");
    QTest::newRow("last") << "last" << 299 << "Label 299" << 300;
    QTest::newRow("move past the first rows") << "move" << 200 << "Label 200" << 300;
    QTest::newRow("find a key past them") << "find" << 250 << "Label 250" << 300;
    QTest::newRow("read a row past them") << "read" << 0 << "Label 000" << 300;
    // Label 001 moves up into row 0, and the cursor stays there.
    QTest::newRow("delete") << "delete" << 0 << "Label 001" << 299;
    QTest::newRow("new label saved") << "insert" << 300 << "Label 999" << 301;
    // The current record is Label 000. Taking it out moves Label 250 up to row 249, so Label 250x
    // lands in row 250.
    QTest::newRow("rename past them") << "rename" << 250 << "Label 250x" << 300;
    // "Label 000x" sorts right behind the current Label 000, so the next record is one that was
    // not there when the table was opened.
    QTest::newRow("another program's insert") << "other" << 1 << "Label 000x" << 301;
}

// Each operation runs on a table that has just been opened. RecordCount and Shown come after it on
// purpose, because asking for them earlier would have the table counted before the operation under
// test.
void TestTableCursor::operationBeforeTheCount() {
    QFETCH(QString, operation);
    QFETCH(int, recNo);
    QFETCH(QString, current);
    QFETCH(int, count);
    QStringList names;
    for (int i = 0; i < 300; ++i)
        names << QStringLiteral("Label %1").arg(i, 3, 10, QLatin1Char('0'));
    LabelFixture f(names);
    f.table.Open();
    if (operation == "last") {
        f.table.Last();
    } else if (operation == "move") {
        f.table.MoveTo(200);
    } else if (operation == "find") {
        QVERIFY(f.table.FindKey(names[250]));
    } else if (operation == "read") {
        QCOMPARE(f.table.ValueAt(299, f.name).toString(), names[299]);
    } else if (operation == "delete") {
        f.table.Delete();
    } else if (operation == "insert") {
        InsertNamed(f, "Label 999");
    } else if (operation == "rename") {
        f.table.Edit();
        f.name->setAsString("Label 250x");
        f.table.Post();
    } else {
        QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Label 000x')"), 0);
        // Moves onto the record that the other connection has just stored.
        f.table.Next();
    }
    QCOMPARE(f.table.RecNo(), recNo);
    QCOMPARE(f.name->AsString(), current);
    QCOMPARE(f.table.RecordCount(), count);
    QCOMPARE(Shown(f), f.StoredNames());
}

void TestTableCursor::positionsInLargeTable() {
    // Large enough that positions are counted from sampled keys, which the table's own
    // writes shift and another program's writes make stale. The wide tilde sorts before the
    // face in UTF-8, as SQLite compares, but after it in UTF-16.
    QStringList names;
    // Three groups of 3400 names make 10,200 records. The even numbers leave the odd ones free for
    // the inserts below.
    for (const QString& prefix : {QString("Label"), QString("\uff5e"), QString("\U0001f600")})
        for (int i = 0; i < 3400; ++i)
            names << QStringLiteral("%1 %2").arg(prefix).arg(i * 2, 5, 10, QLatin1Char('0'));
    LabelFixture f(names);
    f.table.Open();
    // The number of stored names below the given one is the row it must have, counted by SQLite
    // itself on the second connection. "Label 01777" has 889 even numbers from 0 to 1776 before it
    // and the "Label 00001" inserted earlier, so it belongs in row 890.
    auto expectCurrentAt = [&f](const QString& name) {
        QSqlQuery count(f.Other());
        count.prepare("SELECT count(*) FROM LABELDEF WHERE \"Label Name\" < ?");
        count.addBindValue(name);
        QVERIFY(count.exec() && count.next());
        QCOMPARE(f.table.RecNo(), count.value(0).toInt());
        QCOMPARE(f.table.ValueAt(f.table.RecNo(), f.name).toString(), name);
        QCOMPARE(f.table.RecordCount(), f.StoredNames().size());
    };
    // The names fall near the start, in the middle, at the end of a group and at the very end, and
    // not in order, so that later ones land both before and behind earlier ones. The capital with
    // the umlaut sorts between the first two groups.
    const QStringList inserted{"Label 00001", "\uff5e 99999", "Label 01777",  "\U0001f600 00003",
                               "\u00c4rger",  "\uff5e 00001", "Label 01777x", "\U0001f600 99999"};
    for (const QString& name : inserted) {
        InsertNamed(f, name);
        expectCurrentAt(name);
    }
    // A delete shifts the rows behind it. The rename that follows then carries a record from row
    // 9000 to row 3, behind Label 00000, 00001 and 00002, so the rows in between shift the other
    // way.
    f.table.MoveTo(3000);
    f.table.Delete();
    f.table.MoveTo(9000);
    f.table.Edit();
    f.name->setAsString("Label 00003");
    f.table.Post();
    expectCurrentAt("Label 00003");
    InsertNamed(f, "\uff5e 05001");
    expectCurrentAt("\uff5e 05001");
    // Removes 2,504 records near the start from outside: 2500 of the original names and four added
    // above. The positions remembered for later keys are then too high by that number, and the
    // next insert must not be placed by them.
    QCOMPARE(f.OtherExec("DELETE FROM LABELDEF WHERE \"Label Name\" < 'Label 05000'"), 0);
    InsertNamed(f, "\U0001f600 05001");
    expectCurrentAt("\U0001f600 05001");
}

void TestTableCursor::ownWriteAfterAPlainCount_data() {
    QTest::addColumn<QString>("write");
    QTest::newRow("new label") << "insert";
    QTest::newRow("rename") << "rename";
}

// Both writes store the same name, once as an additional record and once by moving the current
// one.
void TestTableCursor::ownWriteAfterAPlainCount() {
    // Another program's write has the table count its rows again without sampling keys; the
    // record then saved far from every known key is placed by keys sampled with it stored,
    // which the rows read later are found from.
    QStringList names;
    for (int i = 0; i < 9000; ++i)
        names << QStringLiteral("Label %1").arg(i * 2, 5, 10, QLatin1Char('0'));
    LabelFixture f(names);
    f.table.Open();
    // Puts the cursor on the last record, far from where the new name belongs, so that the rows
    // already read are of no help in placing it.
    f.table.Last();
    QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Label 99999')"), 0);
    // Lets the table take in the outside insert before its own write.
    f.table.Refresh();
    QFETCH(QString, write);
    if (write == "insert") {
        InsertNamed(f, "Label 06001");
    } else {
        f.table.Edit();
        f.name->setAsString("Label 06001");
        f.table.Post();
    }
    // The even numbers from 0 to 6000 are 3001 names, so Label 06001 is row 3001 in both cases:
    // the renamed record came from behind that place.
    QCOMPARE(f.table.RecNo(), 3001);
    // The three rows read below lie behind the new record and so have moved by one: row 4500 must
    // now show Label 08998, which was row 4499. A sampled key whose position left out the new
    // record would give the neighbouring name.
    const QStringList stored = f.StoredNames();
    // Far from every row read, as a drag of the scroll bar reads them.
    for (int row : {8500, 6000, 4500})
        QCOMPARE(f.table.ValueAt(row, f.name).toString(), stored[row]);
}

QTEST_GUILESS_MAIN(TestTableCursor)
#include "TestTableCursor.moc"
