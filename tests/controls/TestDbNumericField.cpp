/*
 * Checks a TOvcDbNumericField bound to one column of a label table: how values are shown, which
 * keys begin an edit, and when typed or stepped values are checked and written back. DbForm puts
 * the table, the entry field and a second control in one window, with the mask and limits taken
 * from a FieldSettings, and leaves the table closed. Typed text reaches the table's field when
 * focus leaves or on Post, and a second connection shows what was really saved. Tests that depend
 * on focus wait for the window to become active first.
 */
#include "EntryForm.h"
#include "LabelFixture.h"
#include "LabelRecord.h"
#include "controls/TOvcDbNumericField.h"
#include "runtime/Exceptions.h"
#include "support/FixtureCheck.h"
#include "support/ModalResponder.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

namespace {

// The limits are read from the column, which is only pointed to and must outlive the settings.
// With soft set, an out-of-range value may be left in the field without a message and is refused
// at Post; otherwise leaving the field already brings the message.
struct FieldSettings {
    const LabelRecord::Column* column;
    const char* mask;
    bool soft;
};

// Margins may be zero, while height and the count across may not, which the closed-table and
// stepping tests depend on. Height is the only soft one.
const FieldSettings kLeftMargin{&LabelRecord::LeftMargin, "##.##", false};
const FieldSettings kHeight{&LabelRecord::Height, "##.##", true};
const FieldSettings kWidth{&LabelRecord::Width, "##.##", false};
const FieldSettings kAcross{&LabelRecord::Across, "iiiiiiiiii", false};

// A label table with one record and a window holding one entry field bound to it.
struct DbForm {
    // Declared before the window, so that the window and the controls it owns are destroyed while
    // the table still exists.
    LabelFixture labels;
    QWidget window;
    TOvcDbNumericField* field = new TOvcDbNumericField(&window);
    QLineEdit* next = new QLineEdit(&window);
    QString fieldName;

    DbForm(const FieldSettings& settings, const QStringList& names = {"Avery 5160"})
        : labels(names)
        , fieldName(settings.column->Name()) {
        field->setDataField(fieldName);
        // The mask and limits are in place before the data source is attached, so a value is never
        // shown under default settings.
        ConfigureField(field, settings.mask, settings.column->low, settings.column->high,
                       settings.soft);
        field->setDataSource(&labels.source);
        field->setGeometry(0, 0, 60, 22);
        next->setGeometry(0, 30, 60, 22);
        window.show();
        // Activation is only requested here and may come later, which is why tests that need focus
        // wait for it themselves.
        window.activateWindow();
    }

    // Stores a value behind the table's back, before it is opened.
    void Store(const QVariant& value) {
        // The column name is put into the text because SQL can bind values but not identifiers.
        // There is no WHERE clause, so all records change; the forms that use this have one.
        Require(labels.OtherExec(QStringLiteral("UPDATE LABELDEF SET \"%1\" = ?").arg(fieldName),
                                 {value}) == 0,
                fieldName);
    }
    // Asks the second connection, so an edit not yet posted does not show.
    QVariant Stored() {
        QSqlQuery query(labels.Other());
        query.exec(QStringLiteral("SELECT \"%1\" FROM LABELDEF").arg(fieldName));
        return query.next() ? query.value(0) : QVariant();
    }
    TField* Field() { return labels.table.FieldByName(fieldName); }
    // Selecting the text first makes the keys replace the value rather than add to it. Nothing is
    // written to the table here: that takes a Tab or a Post.
    void Type(const QString& keys) {
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
};

} // namespace

class TestDbNumericField : public QObject {
    Q_OBJECT

private slots:
    // The expected texts have a decimal point, so a system locale with a decimal comma would fail
    // them. Both functions run around each data row.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void showsTheRecord_data();
    void showsTheRecord();
    void closedTableShowsValueNearestZero_data();
    void closedTableShowsValueNearestZero();
    void keysBeginTheEdit_data();
    void keysBeginTheEdit();
    void firstKeyOnEmptyTableInserts();
    void closedTableIgnoresInput();
    void writesBackWhenFocusLeaves_data();
    void writesBackWhenFocusLeaves();
    void postChecksChangedValueAgain();
    void spinnerStepStoresValueShown_data();
    void spinnerStepStoresValueShown();
};

void TestDbNumericField::showsTheRecord_data() {
    QTest::addColumn<FieldSettings>("settings");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("text");

    QTest::newRow("length") << kLeftMargin << QVariant(1.5) << "1.50";
    QTest::newRow("length rounded") << kLeftMargin << QVariant(1.23456) << "1.23";
    // 10.125 has an exact binary form, so this is a true tie: rounding half to even would give
    // 10.12.
    QTest::newRow("exact half rounds up") << kLeftMargin << QVariant(10.125) << "10.13";
    // A null is shown as zero even where zero is out of range: height shows 0.00 here but 0.01
    // with the table closed.
    QTest::newRow("null length") << kHeight << QVariant() << "0.00";
    QTest::newRow("count") << kAcross << QVariant(7) << "7";
    QTest::newRow("null count") << kAcross << QVariant() << "0";
}

void TestDbNumericField::showsTheRecord() {
    QFETCH(FieldSettings, settings);
    QFETCH(QVariant, stored);
    QFETCH(QString, text);
    DbForm form(settings);
    form.Store(stored);
    QSignalSpy changes(form.field, &TOvcNumericField::OnChange);

    form.labels.table.Open();
    QCOMPARE(form.field->text(), text);
    // Loading a record is not a change by the user, so nothing may be signalled.
    QCOMPARE(changes.count(), 0);
}

// A closed table has no value, so the field shows the allowed value closest to zero: zero itself
// for the margin, and the lower limits 0.01 and 1 for the other two.
void TestDbNumericField::closedTableShowsValueNearestZero_data() {
    QTest::addColumn<FieldSettings>("settings");
    QTest::addColumn<QString>("text");

    QTest::newRow("margin") << kLeftMargin << "0.00";
    QTest::newRow("height") << kHeight << "0.01";
    QTest::newRow("count") << kAcross << "1";
}

void TestDbNumericField::closedTableShowsValueNearestZero() {
    QFETCH(FieldSettings, settings);
    QFETCH(QString, text);
    DbForm form(settings);
    QCOMPARE(form.field->text(), text);

    // Having shown a record must leave no trace: after closing, the text is the same as before the
    // first opening.
    form.labels.table.Open();
    form.labels.table.Close();
    QCOMPARE(form.field->text(), text);
}

// What counts is the kind of key, not whether the text changes: a refused letter begins an edit,
// while moving, copying and function keys leave the table browsing.
void TestDbNumericField::keysBeginTheEdit_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<TDataSetState>("state");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        TDataSetState state, const char* text) {
        QTest::newRow(name) << int(key) << int(modifiers) << state << text;
    };
    const auto edit = TDataSetState::dsEdit;
    const auto browse = TDataSetState::dsBrowse;
    // The cursor stands at the start, so the digit goes in front: "1.50" becomes "51.50". For the
    // same reason Backspace below has nothing to delete.
    row("digit", Qt::Key_5, {}, edit, "51.50");
    row("refused letter", Qt::Key_A, {}, edit, "1.50");
    row("refused blank", Qt::Key_Space, {}, edit, "1.50");
    row("backspace changing nothing", Qt::Key_Backspace, {}, edit, "1.50");
    row("paste", Qt::Key_Insert, Qt::ShiftModifier, edit, "1.50");
    row("arrow", Qt::Key_Up, {}, browse, "1.50");
    row("home", Qt::Key_Home, {}, browse, "1.50");
    row("page down", Qt::Key_PageDown, {}, browse, "1.50");
    row("enter", Qt::Key_Return, {}, browse, "1.50");
    row("escape", Qt::Key_Escape, {}, browse, "1.50");
    row("shift", Qt::Key_Shift, Qt::ShiftModifier, browse, "1.50");
    row("function key", Qt::Key_F5, {}, browse, "1.50");
    // The same key has three meanings: with Shift it pastes and begins an edit, with Ctrl it
    // copies, and alone it does nothing to the record.
    row("insert", Qt::Key_Insert, {}, browse, "1.50");
    row("copy", Qt::Key_Insert, Qt::ControlModifier, browse, "1.50");
    row("alt+digit, an accelerator", Qt::Key_5, Qt::AltModifier, browse, "1.50");
}

void TestDbNumericField::keysBeginTheEdit() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(TDataSetState, state);
    QFETCH(QString, text);
    DbForm form(kLeftMargin);
    form.labels.table.Open();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setFocus();
    form.field->setCursorPosition(0);

    QTest::keyClick(form.field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(form.labels.table.State(), state);
    QCOMPARE(form.field->text(), text);
}

void TestDbNumericField::firstKeyOnEmptyTableInserts() {
    DbForm form(kLeftMargin, {});
    form.labels.table.Open();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));

    // The letter is refused as text but still begins the entry, and with no record to edit that
    // means an insert.
    form.Type("a");
    QCOMPARE(form.labels.table.State(), TDataSetState::dsInsert);
}

void TestDbNumericField::closedTableIgnoresInput() {
    DbForm form(kAcross);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QSignalSpy changes(form.field, &TOvcNumericField::OnChange);

    // Both ways of changing the value are tried; the text must stay at 1, the count's value for a
    // closed table.
    form.Type("5");
    form.field->Step(1, true);
    QCOMPARE(form.field->text(), "1");
    QCOMPARE(changes.count(), 0);
}

void TestDbNumericField::writesBackWhenFocusLeaves_data() {
    QTest::addColumn<FieldSettings>("settings");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QVariant>("value");

    const QStringList notInRange{"Value is not within required range"};
    QTest::newRow("length") << kLeftMargin << "2.5" << QStringList{} << QVariant(2.5);
    QTest::newRow("count") << kAcross << "12" << QStringList{} << QVariant(12);
    // Zero is outside the width's limits, so a message appears and the record keeps 1.5. In the
    // soft row the record keeps 1.5 as well, but nothing is said.
    QTest::newRow("refused value") << kWidth << "0" << notInRange << QVariant(1.5);
    QTest::newRow("soft failing value") << kHeight << "0" << QStringList{} << QVariant(1.5);
}

void TestDbNumericField::writesBackWhenFocusLeaves() {
    QFETCH(FieldSettings, settings);
    QFETCH(QString, keys);
    QFETCH(QStringList, boxes);
    QFETCH(QVariant, value);
    DbForm form(settings);
    form.labels.table.Open();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Has to exist before the Tab, since a message box may open during that key press.
    ModalResponder responder;
    const QVariant before = form.Field()->Value();
    form.Type(keys);
    // Typing alone must leave the record's value as it was.
    QCOMPARE(form.Field()->Value(), before);

    QTest::keyClick(form.field, Qt::Key_Tab);
    // Lets queued events run, so a box opened by one of them is counted too.
    QCoreApplication::processEvents();
    QCOMPARE(responder.texts(), boxes);
    QCOMPARE(form.Field()->Value(), value);
}

// Follows a soft field through its second check. Zero passes on leaving with only the error state
// set, then Post brings the message, throws EAbort and leaves the record in edit with 1.5 still
// stored. Entering 0.01, the lowest height allowed, lets the next Post through and clears the
// error.
void TestDbNumericField::postChecksChangedValueAgain() {
    DbForm form(kHeight);
    form.labels.table.Open();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    ModalResponder responder;
    form.Type("0");
    QTest::keyClick(form.field, Qt::Key_Tab);
    QVERIFY(form.field->InErrorState());

    QVERIFY_THROWS_EXCEPTION(EAbort, form.labels.table.Post());
    QCOMPARE(responder.texts(), QStringList{"Value is not within required range"});
    QCOMPARE(form.labels.table.State(), TDataSetState::dsEdit);
    QCOMPARE(form.Stored(), QVariant(1.5));

    form.Type("0.01");
    // There is no Tab before this Post, so it has to take the typed text from the field itself.
    form.labels.table.Post();
    QCOMPARE(form.Stored(), QVariant(0.01));
    QVERIFY(!form.field->InErrorState());
}

// Steps go round at the limits: the margin runs from 0 to 100, so one step below 0 gives 100.00,
// and the count runs from 1 to 100, so one step above 100 gives 1. Reaching the upper limit
// exactly, as from 99.99 to 100.00, does not wrap.
void TestDbNumericField::spinnerStepStoresValueShown_data() {
    QTest::addColumn<FieldSettings>("settings");
    QTest::addColumn<QVariant>("start");
    QTest::addColumn<double>("delta");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("stored");

    QTest::newRow("no binary residue")
        << kLeftMargin << QVariant(0.05) << -0.01 << "0.04" << QVariant(0.04);
    QTest::newRow("up to 100") << kLeftMargin << QVariant(99.99) << 0.01 << "100.00"
                               << QVariant(100.0);
    QTest::newRow("wrap down to 100")
        << kLeftMargin << QVariant(0.0) << -0.01 << "100.00" << QVariant(100.0);
    QTest::newRow("count wraps") << kAcross << QVariant(100) << 1.0 << "1" << QVariant(1);
}

void TestDbNumericField::spinnerStepStoresValueShown() {
    QFETCH(FieldSettings, settings);
    QFETCH(QVariant, start);
    QFETCH(double, delta);
    QFETCH(QString, text);
    QFETCH(QVariant, stored);
    DbForm form(settings);
    form.Store(start);
    form.labels.table.Open();

    // The step begins the edit by itself, without the field having focus, so this test need not
    // wait for the window.
    form.field->Step(delta, true);
    QCOMPARE(form.labels.table.State(), TDataSetState::dsEdit);
    QCOMPARE(form.field->text(), text);
    form.labels.table.Post();
    // Exact: the value stored is the value shown, with no binary residue.
    QVERIFY2(form.Stored().toDouble() == stored.toDouble(),
             qPrintable(QString::number(form.Stored().toDouble(), 'g', 17)));
}

QTEST_MAIN(TestDbNumericField)
#include "TestDbNumericField.moc"
