// The table shared with other programs: the key refusing a second equal or empty name, an edit
// whose record another program changed or removed, their writes seen when the list is read
// again and a chosen row found by its key, a lock, and the file's own checks refusing values of
// the wrong kind from any program.

#include "LabelFixture.h"
#include "runtime/Exceptions.h"

#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

using Kind = EDBEngineError::Kind;

// SQLite's extended result code: the primary constraint code 19 plus 1 << 8, so 19 + 256 = 275.
// The extended code tells a failed CHECK from a broken unique key, which shares the 19.
constexpr int SqliteConstraintCheck = 275;

// Runs operation, expecting an engine error of kind; returns its message.
template <typename F> QString Refusal(F operation, Kind kind) {
    // QVERIFY and QCOMPARE leave the function with a bare return, so a helper with a result cannot
    // use them and reports each outcome as text. Exceptions of other types pass through to the
    // caller.
    try {
        operation();
    } catch (const EDBEngineError& error) {
        if (error.ErrorKind() != kind)
            return QStringLiteral("wrong kind: ") + error.Message();
        return error.Message();
    }
    return QStringLiteral("not refused");
}

// Reads through the other connection, so it sees what is in the file and not what the table holds
// pending. Without such a record the result is an invalid QVariant, which the "deleted" and
// "renamed" rows expect.
QVariant StoredHeight(LabelFixture& f, const QString& name) {
    QSqlQuery query(f.Other());
    query.prepare("SELECT Height FROM LABELDEF WHERE \"Label Name\" = ?");
    query.addBindValue(name);
    query.exec();
    return query.next() ? query.value(0) : QVariant();
}

} // namespace

// In these tests the fixture's second connection plays the other program: OtherExec runs its
// statement and gives 0 on success, otherwise SQLite's code. The order of the calls is the point
// of most tests, since the foreign write has to fall between two steps of the table.
class TestTableSharing : public QObject {
    Q_OBJECT
private slots:
    void keyViolation_data();
    void keyViolation();
    void keyViolationOfAPrimaryKeyOnly();
    void editedRecordChangedByOther_data();
    void editedRecordChangedByOther();
    void editKeepsExactStoredValues();
    void editOfRecordOtherRemoved();
    void deleteOfRecordOtherRemoved();
    void othersInsertSeenOnMove();
    void othersInsertSeenWithoutMove_data();
    void othersInsertSeenWithoutMove();
    void selectionFollowsTheKeyShown_data();
    void selectionFollowsTheKeyShown();
    void deleteRemovesTheLabelShown();
    void lockedByOther();
    void fileRefusesWrongKinds_data();
    void fileRefusesWrongKinds();
};

void TestTableSharing::keyViolation_data() {
    // A QVariant and not a QString, so that the other record can hold a real NULL.
    QTest::addColumn<QVariant>("stored"); // the name another record holds
    QTest::addColumn<QString>("edit");    // "insert", or the name of the record to rename
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("named");
    const QVariant alpha(QStringLiteral("Alpha"));
    // A default QVariant is bound as NULL. SQLite counts NULLs as distinct in a unique index and
    // admits them to a primary key that is not an integer, so an ordinary key would let a second
    // one in.
    const QVariant null;
    const QVariant empty(QStringLiteral(""));
    QTest::newRow("same name") << alpha << "insert"
                               << "Alpha"
                               << "Label Name \"Alpha\"";
    QTest::newRow("rename to a stored name") << alpha << "Zulu"
                                             << "Alpha"
                                             << "Label Name \"Alpha\"";
    QTest::newRow("second null name") << null << "insert"
                                      << ""
                                      << "an empty Label Name";
    QTest::newRow("null after an empty name") << empty << "insert"
                                              << ""
                                              << "an empty Label Name";
}

void TestTableSharing::keyViolation() {
    QFETCH(QVariant, stored);
    QFETCH(QString, edit);
    QFETCH(QString, name);
    QFETCH(QString, named);

    LabelFixture f({"Zulu"});
    QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES (?)", {stored}), 0);
    f.table.Open();
    if (edit == "insert") {
        f.table.Insert();
    } else {
        // The list is ordered by name, so the last record is Zulu, the one to rename.
        f.table.Last();
        f.table.Edit();
    }
    // Either dsInsert or dsEdit; a refused post has to leave it as it is.
    const TDataSetState pending = f.table.State();
    f.name->setAsString(name);
    // Differs from the 1.5 that the fixture stores, so the checks can tell a typed value that was
    // kept from a stored one.
    f.height->setAsFloat(3.25);

    const QString message = Refusal([&] { f.table.Post(); }, Kind::KeyViolation);
    QVERIFY2(message.contains(named), qPrintable(message));
    QVERIFY2(message.contains(f.TablePath()), qPrintable(message));
    QCOMPARE(f.table.State(), pending);
    QCOMPARE(f.height->AsFloat(), 3.25);

    // Adding another label first posts this one: refused the same way, with no state change.
    QSignalSpy stateChanges(&f.source, &TDataSource::OnStateChange);
    // Taken after the first refusal, so the comparison below concerns the second one alone.
    const int rows = f.table.RecordCount();
    QVERIFY(Refusal([&] { f.table.Insert(); }, Kind::KeyViolation).contains(named));
    QCOMPARE(f.table.State(), pending);
    QCOMPARE(f.table.RecordCount(), rows);
    QCOMPARE(stateChanges.count(), 0);
    QCOMPARE(f.StoredNames().size(), 2);
    // The renamed record still has its old height, so no part of the refused post reached the
    // file.
    QCOMPARE(StoredHeight(f, "Zulu").toDouble(), 1.5);
}

// A table made by another tool whose key is its primary key alone, with no index beside it.
void TestTableSharing::keyViolationOfAPrimaryKeyOnly() {
    LabelFixture f({"Alpha"});
    // Without IF EXISTS the statement fails when the index is not there. The 0 therefore proves
    // that an index was really dropped, and a new index name in the fixture fails here instead of
    // emptying the test of meaning.
    QCOMPARE(f.OtherExec("DROP INDEX \"LABELDEF name once\""), 0);
    f.table.Open();
    f.table.Insert();
    f.name->setAsString("Alpha");
    const QString message = Refusal([&] { f.table.Post(); }, Kind::KeyViolation);
    QVERIFY2(message.contains("Label Name \"Alpha\""), qPrintable(message));
    QCOMPARE(f.table.State(), TDataSetState::dsInsert);
    QCOMPARE(f.StoredNames(), QStringList{"Alpha"});
}

void TestTableSharing::editedRecordChangedByOther_data() {
    QTest::addColumn<QString>("other");
    QTest::addColumn<int>("kind");
    // The height in the file after the refused post; invalid where no record is left under the
    // name Bravo.
    QTest::addColumn<QVariant>("storedAfter");
    QTest::addColumn<QString>("says");
    // 9.0 differs from the stored 1.5 and from the 4.5 typed in the test, so the value found
    // afterwards shows whose write stands.
    QTest::newRow("changed") << "UPDATE LABELDEF SET Height = 9.0 WHERE \"Label Name\" = 'Bravo'"
                             << int(Kind::RecordChanged) << QVariant(9.0)
                             << "was changed by another program";
    QTest::newRow("deleted") << "DELETE FROM LABELDEF WHERE \"Label Name\" = 'Bravo'"
                             << int(Kind::RecordDeleted) << QVariant()
                             << "was changed or deleted by another program";
    // From this side a rename looks like a delete: the key is gone.
    QTest::newRow("renamed")
        << "UPDATE LABELDEF SET \"Label Name\" = 'Bravo2' WHERE \"Label Name\" = 'Bravo'"
        << int(Kind::RecordDeleted) << QVariant() << "was changed or deleted by another program";
}

void TestTableSharing::editedRecordChangedByOther() {
    QFETCH(QString, other);
    QFETCH(int, kind);
    QFETCH(QVariant, storedAfter);
    QFETCH(QString, says);

    LabelFixture f({"Alpha", "Bravo", "Charlie"});
    f.table.Open();
    // From Alpha to Bravo, the record that every row's statement touches.
    f.table.Next();
    f.table.Edit();
    f.height->setAsFloat(4.5);
    // The write falls after Edit and before Post. That it succeeds also shows that an open edit
    // keeps no lock on the file.
    QCOMPARE(f.OtherExec(other), 0);

    const QString message = Refusal([&] { f.table.Post(); }, Kind(kind));
    QVERIFY2(message.contains("\"Bravo\"") && message.contains(f.TablePath()), qPrintable(message));
    // The two texts do not contain each other: "was changed by" does not occur in "was changed or
    // deleted by", so a changed record reported as a deleted one fails here.
    QVERIFY2(message.contains(says), qPrintable(message));
    // The refusal keeps both the edit and what was typed; only Cancel below gives them up.
    QCOMPARE(f.table.State(), TDataSetState::dsEdit);
    QCOMPARE(f.height->AsFloat(), 4.5);
    QCOMPARE(StoredHeight(f, "Bravo"), storedAfter);

    f.table.Cancel();
    QCOMPARE(f.table.State(), TDataSetState::dsBrowse);
}

void TestTableSharing::editKeepsExactStoredValues() {
    // The post compares what it read with what is stored: no digit may be lost on the way.
    LabelFixture f;
    // In binary this sum is 0.30000000000000004. Passed through text of 15 digits it would come
    // back as 0.3, and the post would take its own rounding for another program's change. 1e-300
    // would likewise vanish in a format with fixed decimals.
    const double sum = 0.1 + 0.2;
    QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\", Height, Width) VALUES (?, ?, ?)",
                         {"Alpha", sum, 1e-300}),
             0);
    f.table.Open();
    f.table.Edit();
    // Only Across is edited, so Height and Width must pass through reading, comparing and posting
    // without a change.
    f.across->setAsInteger(5);
    f.table.Post();
    QSqlQuery query(f.Other());
    QVERIFY(query.exec("SELECT Height, Width, Across FROM LABELDEF"));
    QVERIFY(query.next());
    QVERIFY(query.value(0).toDouble() == sum); // exactly, not fuzzily
    QVERIFY(query.value(1).toDouble() == 1e-300);
    QCOMPARE(query.value(2).toInt(), 5);
}

void TestTableSharing::editOfRecordOtherRemoved() {
    LabelFixture f({"Alpha", "Bravo", "Charlie"});
    f.table.Open();
    f.table.Next();
    QCOMPARE(f.OtherExec("DELETE FROM LABELDEF WHERE \"Label Name\" = 'Bravo'"), 0);
    // Edit itself looks for the record in the file, so the loss is reported before the user types
    // anything.
    const QString message = Refusal([&] { f.table.Edit(); }, Kind::RecordDeleted);
    QVERIFY2(message.contains("\"Bravo\" was changed or deleted by another program"),
             qPrintable(message));
    QCOMPARE(f.table.State(), TDataSetState::dsBrowse);
    // RecNo counts from 0. Bravo stood at row 1; with it gone, Charlie moves up from row 2 to row
    // 1 and becomes current.
    QCOMPARE(f.name->AsString(), QString("Charlie"));
    QCOMPARE(f.table.RecNo(), 1);
    QCOMPARE(f.table.RecordCount(), 2);
}

void TestTableSharing::deleteOfRecordOtherRemoved() {
    LabelFixture f({"Alpha", "Bravo", "Charlie"});
    f.table.Open();
    f.table.Next();
    f.table.Edit();
    QCOMPARE(f.OtherExec("DELETE FROM LABELDEF WHERE \"Label Name\" = 'Bravo'"), 0);
    // The record is already gone, which is what Delete was asked for, so no error is expected. The
    // open edit is dropped, and the place is the same as after an ordinary delete.
    f.table.Delete();
    QCOMPARE(f.table.State(), TDataSetState::dsBrowse);
    QCOMPARE(f.table.RecordCount(), 2);
    QCOMPARE(f.table.RecNo(), 1);
    QCOMPARE(f.name->AsString(), QString("Charlie"));
    QCOMPARE(f.StoredNames(), QStringList({"Alpha", "Charlie"}));
}

void TestTableSharing::othersInsertSeenOnMove() {
    LabelFixture f({"Bravo", "Charlie"});
    f.table.Open();
    QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Alpha')"), 0);
    // Alpha sorts first and pushes Bravo from row 0 to row 1. A move that only added one to the
    // old row number would land on Bravo again; starting from the key, it reaches Charlie at row
    // 2.
    f.table.Next();
    QCOMPARE(f.table.RecordCount(), 3);
    QCOMPARE(f.name->AsString(), QString("Charlie"));
    QCOMPARE(f.table.RecNo(), 2);
    QCOMPARE(f.table.ValueAt(0, f.name).toString(), QString("Alpha"));
}

void TestTableSharing::othersInsertSeenWithoutMove_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("list read again") << "refresh";
    QTest::newRow("edit cancelled") << "cancel";
}

void TestTableSharing::othersInsertSeenWithoutMove() {
    QFETCH(QString, step);
    LabelFixture f({"Bravo", "Charlie"});
    f.table.Open();
    f.table.Next();
    // Makes sure the list has been read in its old form. Otherwise a first reading after the
    // insert would show Alpha without anything having been read again.
    QCOMPARE(f.table.ValueAt(0, f.name).toString(), QString("Bravo"));
    if (step == "cancel")
        f.table.Edit();
    // In the "cancel" case this comes while the edit is open, so it is Cancel that has to bring in
    // the new record.
    QCOMPARE(f.OtherExec("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Alpha')"), 0);
    if (step == "cancel")
        f.table.Cancel();
    else
        f.table.Refresh();
    QCOMPARE(f.table.RecordCount(), 3);
    QCOMPARE(f.table.ValueAt(0, f.name).toString(), QString("Alpha"));
    // Charlie stays current although its row goes from 1 to 2: the place is kept by key and not by
    // number.
    QCOMPARE(f.name->AsString(), QString("Charlie"));
    QCOMPARE(f.table.RecNo(), 2);
}

void TestTableSharing::selectionFollowsTheKeyShown_data() {
    QTest::addColumn<QString>("other");
    // Rows count from 0 in Alpha, Echo2, India, Juliet, so 2 is India and 3 is Juliet.
    QTest::addColumn<int>("row"); // chosen in the list as it was read before
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("recNo");
    QTest::addColumn<int>("count");
    // Echo2 leaves row 1, so India moves from 2 to 1 and three records remain.
    QTest::newRow("a row above removed")
        << "DELETE FROM LABELDEF WHERE \"Label Name\" = 'Echo2'" << 2 << true << "India" << 1 << 3;
    // Bravo sorts between Alpha and Echo2, so India moves from 2 to 3.
    QTest::newRow("a row above added") << "INSERT INTO LABELDEF (\"Label Name\") VALUES ('Bravo')"
                                       << 2 << true << "India" << 3 << 5;
    QTest::newRow("the chosen one removed: the next")
        << "DELETE FROM LABELDEF WHERE \"Label Name\" = 'India'" << 2 << false << "Juliet" << 2
        << 3;
    // Nothing follows Juliet, so the choice falls back to India, the new last row.
    QTest::newRow("the chosen last one removed: the one before")
        << "DELETE FROM LABELDEF WHERE \"Label Name\" = 'Juliet'" << 3 << false << "India" << 2
        << 3;
    // The count stays at 4, yet India's key is gone. The renamed record is not followed to its new
    // place at the end; Juliet, next after the old key, takes row 2.
    QTest::newRow("the chosen one renamed: the next")
        << "UPDATE LABELDEF SET \"Label Name\" = 'Zulu' WHERE \"Label Name\" = 'India'" << 2
        << false << "Juliet" << 2 << 4;
}

void TestTableSharing::selectionFollowsTheKeyShown() {
    QFETCH(QString, other);
    QFETCH(int, row);
    QFETCH(bool, found);
    QFETCH(QString, current);
    QFETCH(int, recNo);
    QFETCH(int, count);

    LabelFixture f({"Alpha", "Echo2", "India", "Juliet"});
    f.table.Open();
    QCOMPARE(f.table.ValueAt(3, f.name).toString(), QString("Juliet")); // the list is drawn
    QCOMPARE(f.OtherExec(other), 0);
    // Asked after the foreign write, but it must answer from the list as it was shown. In the
    // first case row 2 has to give India, though a list read anew has Juliet there.
    const auto key = f.table.KeyAt(row);
    QVERIFY(key);
    // The result tells whether the key itself was found. When it was not, the table still has to
    // stand on a neighbour, as the next checks show.
    QCOMPARE(f.table.FindKey(*key), found);
    QCOMPARE(f.name->AsString(), current);
    QCOMPARE(f.table.RecNo(), recNo);
    QCOMPARE(f.table.RecordCount(), count);
    QCOMPARE(f.table.ValueAt(recNo, f.name).toString(), current);
}

void TestTableSharing::deleteRemovesTheLabelShown() {
    LabelFixture f({"Alpha", "Echo2", "India", "Juliet"});
    f.table.Open();
    f.table.Last();
    f.table.Edit();
    // Never posted: the record to delete is still stored as Juliet, and a delete by the name in
    // the field would find nothing.
    f.name->setAsString(QStringLiteral("Typed"));
    // Juliet now stands at row 2 and no longer at 3, so the old row number does not lead to it
    // either.
    QCOMPARE(f.OtherExec("DELETE FROM LABELDEF WHERE \"Label Name\" = 'Echo2'"), 0);
    // Juliet must go by the key it was read with. It was the last record, so India before it
    // becomes current, at row 1.
    f.table.Delete();
    QCOMPARE(f.StoredNames(), QStringList({"Alpha", "India"}));
    QCOMPARE(f.name->AsString(), QString("India"));
    QCOMPARE(f.table.RecNo(), 1);
}

void TestTableSharing::lockedByOther() {
    LabelFixture f({"Alpha"});
    f.table.Open();
    f.table.Edit();
    f.height->setAsFloat(2.75);
    // EXCLUSIVE takes the lock at once, where a plain BEGIN would wait for the first read or
    // write.
    QCOMPARE(f.OtherExec("BEGIN EXCLUSIVE"), 0);
    const QString message = Refusal([&] { f.table.Post(); }, Kind::Locked);
    QVERIFY2(message.contains(f.TablePath()), qPrintable(message));
    QCOMPARE(f.table.State(), TDataSetState::dsEdit);
    QCOMPARE(f.OtherExec("ROLLBACK"), 0);
    // The same edit is posted again without retyping, so the refusal must have left the pending
    // values and the state whole.
    f.table.Post();
    QCOMPARE(StoredHeight(f, "Alpha").toDouble(), 2.75);
}

void TestTableSharing::fileRefusesWrongKinds_data() {
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("text length") << "Height" << QVariant("wide") << false;
    // SQLite applies the column's affinity before its CHECK, so text that reads as a number
    // arrives as a number, while "wide" above stays text and is refused.
    QTest::newRow("number as text converts") << "Height" << QVariant("1.25") << true;
    QTest::newRow("blob length") << "Width" << QVariant(QByteArray("\x01\x02")) << false;
    // Integer affinity does not round: 2.5 stays a fraction, and the CHECK has to refuse it.
    QTest::newRow("fraction count") << "Across" << QVariant(2.5) << false;
    // 1 << 31 is 2147483648, one more than the largest 32-bit value. The shift is done in 64 bits
    // because an int cannot hold the result.
    QTest::newRow("count beyond 32 bits") << "Down" << QVariant(qint64(1) << 31) << false;
    QTest::newRow("lowest 32-bit count") << "Down" << QVariant(qint64(-2147483648LL)) << true;
    QTest::newRow("Boolean 2") << "Continuous Feed" << QVariant(2) << false;
    QTest::newRow("Boolean text") << "Continuous Feed" << QVariant("True") << false;
    QTest::newRow("Boolean 0") << "Continuous Feed" << QVariant(0) << true;
    // SQLite does not enforce the length in VARCHAR(40), so the limit needs a check of its own; 41
    // and 40 stand on either side of it.
    QTest::newRow("name of 41") << "Label Name" << QVariant(QString(41, 'n')) << false;
    QTest::newRow("name of 40") << "Label Name" << QVariant(QString(40, 'n')) << true;
    QTest::newRow("number as name converts") << "Label Name" << QVariant(42) << true;
    // A CHECK that comes out as NULL counts as met in SQLite.
    QTest::newRow("null") << "Height" << QVariant() << true;
}

void TestTableSharing::fileRefusesWrongKinds() {
    QFETCH(QString, column);
    QFETCH(QVariant, value);
    QFETCH(bool, accepted);

    LabelFixture f;
    // For other columns a valid name is supplied as well, so that nothing but the value under test
    // can cause a refusal. Height gives ("Height", "Label Name") VALUES (?, 'Other'); "Label Name"
    // itself gives a single column, as naming it twice would be wrong.
    const QString name = column == "Label Name" ? QString() : QStringLiteral(", \"Label Name\"");
    const int code = f.OtherExec(
        QStringLiteral("INSERT INTO LABELDEF (\"%1\"%2) VALUES (?%3)")
            .arg(column, name, name.isEmpty() ? QString() : QStringLiteral(", 'Other'")),
        {value});
    // The exact code is compared, so a statement that fails for some other reason does not pass as
    // a refusal.
    QCOMPARE(code, accepted ? 0 : SqliteConstraintCheck);
}

QTEST_GUILESS_MAIN(TestTableSharing)
#include "TestTableSharing.moc"
