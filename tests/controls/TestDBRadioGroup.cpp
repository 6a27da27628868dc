/*
 * Checks a TDBRadioGroup bound to a true, false or null field: which item it shows, what starts an
 * edit and when the choice reaches the table. PrinterType prepares three records through a second
 * connection, binds the group and leaves the table closed; OpenAt then opens it on a record by
 * name. A click or key puts the table in edit state at once, but the choice stays in the group
 * until focus leaves or the table posts. Tests that use the mouse or keyboard first make the
 * window active.
 */
#include "ControlWindow.h"
#include "LabelFixture.h"
#include "ReadOnlyTable.h"
#include "controls/TDBRadioGroup.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QTest>

Q_DECLARE_METATYPE(TDataSetState)

namespace {

// "Dot" is stored with continuous feed true, "Laser" false and "Unknown" null.
const QStringList names{"Dot", "Laser", "Unknown"};

// The printer-type choice, bound to "Continuous Feed" of a fixture's table unless unbound.
struct PrinterType {
    // The stored values are changed before the table is opened, so it reads them from the start.
    // An unbound group gets the same items and field name and lacks only the data source.
    explicit PrinterType(bool bound = true)
        : fixture(names)
        , window(group) {
        fixture.OtherExec(R"(UPDATE LABELDEF SET "Continuous Feed" = 0 WHERE "Label Name" = ?)",
                          {QStringLiteral("Laser")});
        fixture.OtherExec(R"(UPDATE LABELDEF SET "Continuous Feed" = NULL WHERE "Label Name" = ?)",
                          {QStringLiteral("Unknown")});
        group->setTitle(QStringLiteral("Type of Label"));
        group->setColumns(2);
        group->setItems({QStringLiteral("Dot Matrix"), QStringLiteral("Laser         ")});
        // Values pair with items by position and are matched against the field's text: "True"
        // selects item 0 and "False" item 1. The captions play no part in it, so their wording and
        // trailing blanks are free. A null matches neither and leaves no item checked.
        group->setValues({QStringLiteral("True"), QStringLiteral("False")});
        group->setDataField(QStringLiteral("Continuous Feed"));
        if (bound)
            group->setDataSource(&fixture.source);
    }

    // names is already in alphabetical order, so a name's index there is also its record number in
    // key order: "Unknown" is 2. A name added out of order would open the wrong record, and one
    // not in the list gives -1.
    void OpenAt(const QString& name) {
        fixture.table.Open();
        fixture.table.MoveTo(static_cast<int>(names.indexOf(name)));
    }

    // Looked up afresh on each call, so it stays right after setItems has been called again. The
    // index relies on the buttons being found in item order.
    QRadioButton* Item(int index) const { return group->findChildren<QRadioButton*>().at(index); }

    // The index of the checked item, -1 for none; fails on more than one.
    int Checked() const {
        // With both items checked the result goes from 0 to 99, which no test expects, so the
        // caller's comparison fails.
        int checked = -1;
        for (int index = 0; index < 2; ++index)
            if (Item(index)->isChecked())
                checked = checked < 0 ? index : 99;
        return checked;
    }

    // A radio button reacts only to clicks on its indicator and text, so the centre of one
    // stretched across a column could miss. Six pixels from the left edge falls on the indicator.
    void Click(int index) {
        QRadioButton* item = Item(index);
        QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(6, item->height() / 2));
    }

    // Reads through the second connection, so it sees what was saved and not what the table or the
    // group still holds. No such record gives an invalid QVariant.
    QVariant StoredFeed(const QString& name) {
        QSqlQuery query(fixture.Other());
        query.prepare(R"(SELECT "Continuous Feed" FROM LABELDEF WHERE "Label Name" = ?)");
        query.addBindValue(name);
        query.exec();
        return query.next() ? query.value(0) : QVariant();
    }

    // Must stay the first member, since the window is then destroyed before the table its group is
    // bound to.
    LabelFixture fixture;
    TDBRadioGroup* group = new TDBRadioGroup;
    ControlWindow window;
};

} // namespace

class TestDBRadioGroup : public QObject {
    Q_OBJECT

private slots:
    void selectsTheItemOfTheFieldsValue_data() {
        QTest::addColumn<QString>("record"); // empty: the table closed
        QTest::addColumn<int>("item");
        QTest::newRow("true") << "Dot" << 0;
        QTest::newRow("false") << "Laser" << 1;
        QTest::newRow("null") << "Unknown" << -1;
        QTest::newRow("closed") << "" << -1;
    }

    void selectsTheItemOfTheFieldsValue() {
        QFETCH(QString, record);
        QFETCH(int, item);
        PrinterType choice;
        if (!record.isEmpty())
            choice.OpenAt(record);
        // The property and the buttons are checked separately, as one could change without the
        // other.
        QCOMPARE(choice.group->ItemIndex(), item);
        QCOMPARE(choice.Checked(), item);
    }

    void clickBeginsAnEditAndTheChoiceIsWrittenOnLeaving_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<int>("click");
        QTest::addColumn<QString>("written");
        // Clicking the item already selected counts as input: it begins an edit and is written on
        // leaving, although the value stays the same.
        QTest::newRow("the selected item") << "Dot" << 0 << "True";
        QTest::newRow("the other item") << "Dot" << 1 << "False";
        QTest::newRow("an item where none is selected") << "Unknown" << 0 << "True";
    }

    void clickBeginsAnEditAndTheChoiceIsWrittenOnLeaving() {
        QFETCH(QString, record);
        QFETCH(int, click);
        QFETCH(QString, written);
        PrinterType choice;
        choice.OpenAt(record);
        QVERIFY(choice.window.ShowActive());
        choice.Click(click);
        QCOMPARE(choice.fixture.table.State(), TDataSetState::dsEdit);
        QCOMPARE(choice.Checked(), click);
        // The edit has begun, but the field is untouched until focus leaves; the same check after
        // the Tab must then give the opposite.
        QVERIFY(!choice.fixture.table.Modified());
        QTest::keyClick(choice.Item(click), Qt::Key_Tab);
        QVERIFY(choice.window.Other->hasFocus());
        QVERIFY(choice.fixture.table.Modified());
        QCOMPARE(choice.fixture.feed->AsString(), written);
    }

    // Any of these keys begins an edit, whether or not it changes the choice. Backspace leaves the
    // choice as it was, including none at all, and does not clear it. Up from item 0 has nothing
    // before it and goes round to item 1.
    void keysBeginAnEdit_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<Qt::Key>("key");
        QTest::addColumn<int>("item");
        QTest::newRow("space on the selected item") << "Dot" << Qt::Key_Space << 0;
        QTest::newRow("space where none is selected") << "Unknown" << Qt::Key_Space << 0;
        QTest::newRow("backspace keeps the choice") << "Laser" << Qt::Key_Backspace << 1;
        QTest::newRow("backspace where none is selected") << "Unknown" << Qt::Key_Backspace << -1;
        QTest::newRow("right chooses the next item") << "Dot" << Qt::Key_Right << 1;
        QTest::newRow("up wraps to the last item") << "Dot" << Qt::Key_Up << 1;
    }

    void keysBeginAnEdit() {
        QFETCH(QString, record);
        QFETCH(Qt::Key, key);
        QFETCH(int, item);
        PrinterType choice;
        choice.OpenAt(record);
        QVERIFY(choice.window.ShowActive());
        choice.group->setFocus(Qt::TabFocusReason);
        // Sent to whichever widget has focus once the group was given it, so which item the group
        // passes focus to is tested as well.
        QTest::keyClick(QApplication::focusWidget(), key);
        QCOMPARE(choice.fixture.table.State(), TDataSetState::dsEdit);
        QCOMPARE(choice.Checked(), item);
    }

    void postWritesTheChoice() {
        PrinterType choice;
        choice.OpenAt(QStringLiteral("Dot"));
        QVERIFY(choice.window.ShowActive());
        choice.Click(1);
        // Focus has not left the group, so Post itself has to fetch the pending choice. Without
        // that, the record would be saved with its old value.
        choice.fixture.table.Post();
        QCOMPARE(choice.StoredFeed(QStringLiteral("Dot")), QVariant(0));
        QCOMPARE(choice.Checked(), 1);
    }

    void nothingCanBeChosenWithoutAnEdit_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("no data source") << "unbound";
        QTest::newRow("table closed") << "closed";
        QTest::newRow("table read-only") << "read-only";
    }

    // In each case no item is checked at the start, so a choice that sticks would show as
    // something other than -1. Both items are clicked and both a choosing key and a moving key are
    // tried, as each could check a button on its own.
    void nothingCanBeChosenWithoutAnEdit() {
        QFETCH(QString, how);
        PrinterType choice(how != QLatin1String("unbound"));
        if (how == QLatin1String("read-only")) {
            OpenReadOnly(choice.fixture);
            // The record with the null value; the first record would start with an item checked
            // and fail the final checks.
            choice.fixture.table.MoveTo(2); // Unknown
        }
        QVERIFY(choice.window.ShowActive());
        choice.Click(0);
        choice.Click(1);
        QTest::keyClick(choice.Item(1), Qt::Key_Space);
        QTest::keyClick(choice.Item(1), Qt::Key_Left);
        QCOMPARE(choice.Checked(), -1);
        QCOMPARE(choice.group->ItemIndex(), -1);
        // Only the edit state is ruled out, because a closed table and one open for reading are in
        // different states.
        QVERIFY(choice.fixture.table.State() != TDataSetState::dsEdit);
    }

    void isOneTabStopAtItsPlaceInTheTabOrder_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("itemsAfterTabOrder");
        QTest::addColumn<int>("stop");
        QTest::newRow("the selected item") << "Laser" << false << 1;
        QTest::newRow("the first where none is selected") << "Unknown" << false << 0;
        QTest::newRow("items given after the tab order") << "Laser" << true << 1;
    }

    void isOneTabStopAtItsPlaceInTheTabOrder() {
        QFETCH(QString, record);
        QFETCH(bool, itemsAfterTabOrder);
        QFETCH(int, stop);
        PrinterType choice;
        auto* before = new QLineEdit(&choice.window);
        auto* after = new QLineEdit(&choice.window);
        // Leaves the group without buttons while the tab order is set, so the buttons made later
        // must find their way to the group's place. Left at the end of the order, they would come
        // behind the last line edit and the Tab from the first would miss them.
        if (itemsAfterTabOrder)
            choice.group->setItems({});
        // Each call puts its second widget right behind its first, so the chain has to be built
        // from front to back: before, group, Other, after.
        QWidget::setTabOrder(before, choice.group);
        QWidget::setTabOrder(choice.group, choice.window.Other);
        QWidget::setTabOrder(choice.window.Other, after);
        if (itemsAfterTabOrder)
            choice.group->setItems({QStringLiteral("Dot Matrix"), QStringLiteral("Laser")});
        choice.OpenAt(record);
        QVERIFY(choice.window.ShowActive());
        before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(before, Qt::Key_Tab);
        QVERIFY(choice.Item(stop)->hasFocus());
        // One Tab must leave the group altogether rather than go on to the other item.
        QTest::keyClick(choice.Item(stop), Qt::Key_Tab);
        QVERIFY(choice.window.Other->hasFocus());
    }
};

QTEST_MAIN(TestDBRadioGroup)
#include "TestDBRadioGroup.moc"
