/*
 * Tests a numeric entry field whose mask, range and soft flag differ from case to case: which keys
 * it takes, how it shows, reads back and steps a value, and what happens when the focus leaves it.
 * Tests that send keys use a shown EntryForm and wait for its window to become active, while
 * display, floatGetter and step drive a bare field through its methods. The data methods supply
 * the rows, and signal spies count OnChange. The default locale is shared by the whole process, so
 * it is set before and reset after each row.
 */
#include "EntryForm.h"
#include "controls/TOvcNumericField.h"
#include "support/FixtureCheck.h"
#include "support/ModalResponder.h"

#include <QApplication>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

class TestNumericField : public QObject {
    Q_OBJECT

private slots:
    // QTest runs this before each data row, so the decimal separator is a point on any machine;
    // typing, display and floatGetter then set the locale of their row.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Runs after a failed row too, so a de_DE default does not leak into the next test.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void typing_data();
    void typing();
    void arrowKeysLeaveValue();
    void overwriteMode_data();
    void overwriteMode();
    void caretIsABlockInOverwriteMode();
    void display_data();
    void display();
    void floatGetter_data();
    void floatGetter();
    void onChangeFollowsUserEdits_data();
    void onChangeFollowsUserEdits();
    void step_data();
    void step();
    void focusChangeCheck_data();
    void focusChangeCheck();
    void errorColoursLastUntilValuePasses();
    void noCheckWhenWindowIsLeft();

private:
    // Replaces the field's text by typing, as a user would: with the whole text selected, the
    // first accepted key overwrites it. A QVERIFY in this helper would only return from the helper
    // and let the calling test run on without focus.
    static void TypeInto(TOvcNumericField* field, const QString& keys) {
        field->setFocus();
        Require(field->hasFocus(), QStringLiteral("the field takes the focus"));
        field->selectAll();
        QTest::keyClicks(field, keys);
    }
};

// The expected texts are those seen while the field still has the focus, so they are not yet
// padded to the mask: 10.5 stays 10.5, not 10.50.
void TestNumericField::typing_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    // The streamed values must keep the order of the addColumn calls, as QTest matches them by
    // position and type.
    const auto row = [](const char* name, const char* locale, const char* mask, const char* keys,
                        const char* text) {
        QTest::newRow(name) << locale << mask << keys << text;
    };
    row("digits", "en_US", "##.##", "12.34", "12.34");
    // Two places before the point take the 1 and the first 0; the second 0 is dropped, which
    // leaves 10.
    row("third integer digit refused", "en_US", "##.##", "100", "10");
    // A refused key does not end the entry: the second point is dropped and the 3 after it still
    // counts.
    row("decimal point once", "en_US", "##.##", "1.2.3", "1.23");
    row("third decimal refused", "en_US", "##.##", "1.234", "1.23");
    row("blank refused", "en_US", "##.##", "1 2", "12");
    row("letters refused", "en_US", "##.##", "a5b", "5");
    row("minus sets sign", "en_US", "##.##", "-5", "-5");
    // The minus is typed at the end but lands in front, since it switches the sign rather than
    // entering a character at the caret.
    row("minus after digits", "en_US", "##.##", "5.5-", "-5.5");
    row("minus toggles back", "en_US", "##.##", "5--", "5");
    // The comma is dropped and not turned into a point, so 1,5 gives 15.
    row("comma is not the separator", "en_US", "##.##", "1,5", "15");
    row("trailing literal mask", "en_US", "##.## ", "100.5", "10.5");
    // Under a comma locale the point key enters the locale's own separator.
    row("comma locale: point key", "de_DE", "##.##", "1.5", "1,5");
    row("comma locale: comma key", "de_DE", "##.##", "1,2,3", "1,23");
    row("count: ten digits", "en_US", "iiiiiiiiii", "12345678901", "1234567890");
    // A mask without a point takes whole numbers, so the point is dropped and 1.5 becomes 15.
    row("count: no decimal point", "en_US", "iiiiiiiiii", "1.5", "15");
    row("count: sign", "en_US", "iiiiiiiiii", "7-", "-7");
    row("count #: no decimal point", "en_US", "##########", "1.5", "15");
    row("count #: ten digits", "en_US", "##########", "99999999999", "9999999999");
}

void TestNumericField::typing() {
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    EntryForm form(new TOvcNumericField);
    // The range does not limit typing: the ten-digit rows go far beyond 1000 and are still
    // accepted.
    form.Configure(mask, -1000, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));

    TypeInto(form.field, keys);
    QCOMPARE(form.field->text(), text);
}

void TestNumericField::arrowKeysLeaveValue() {
    EntryForm form(new TOvcNumericField);
    form.Configure("##.##", 0, 100);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setAsFloat(5);
    form.field->setFocus();
    // The spy is made after setAsFloat, so it sees nothing but the effect of the two keys, which
    // must neither step the value nor move the focus.
    QSignalSpy changes(form.field, &TOvcNumericField::OnChange);

    QTest::keyClick(form.field, Qt::Key_Up);
    QTest::keyClick(form.field, Qt::Key_Down);
    QCOMPARE(form.field->text(), "5.00");
    QCOMPARE(changes.count(), 0);
    QVERIFY(form.field->hasFocus());
}

void TestNumericField::overwriteMode_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("inserts"); // Insert key presses before the keys
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    QTest::addColumn<int>("changes");

    const auto row = [](const char* name, const char* mask, const char* start, int caret,
                        int inserts, const char* keys, const char* text, int caretAfter,
                        int changes) {
        QTest::newRow(name) << mask << start << caret << inserts << keys << text << caretAfter
                            << changes;
    };
    // The field already holds two decimals, so inserting a 5 before the 3 would make 2.653 and is
    // refused without a change signal.
    row("starts in insert mode: full field refuses", "##.##", "2.63", 3, 0, "5", "2.63", 3, 0);
    // After one Insert press the 5 replaces the 3 that follows the caret, and the caret moves on
    // from 3 to 4.
    row("overwrite replaces the digit", "##.##", "2.63", 3, 1, "5", "2.65", 4, 1);
    row("overwrite runs over the digits", "##.##", "12.34", 0, 1, "56", "56.34", 2, 2);
    // Typing the same digit leaves the text as it was but still moves the caret and counts as a
    // change.
    row("same digit over itself", "##.##", "2.63", 0, 1, "2", "2.63", 1, 1);
    // The character after the caret is the point, so the 5 is inserted before it; 25.63 still fits
    // the two integer places.
    row("decimal point is not overwritten", "##.##", "2.63", 1, 1, "5", "25.63", 2, 1);
    // Position 3 is the end of 2.6, where there is nothing to replace.
    row("past the last digit it inserts", "##.##", "2.6", 3, 1, "5", "2.65", 4, 1);
    row("refused character keeps digit and caret", "##.##", "2.63", 0, 1, "a", "2.63", 0, 0);
    row("second decimal point refused", "##.##", "2.63", 2, 1, ".", "2.63", 2, 0);
    // The sign added in front shifts the text by one, so the caret goes from 2 to 3 and stays
    // before the same digit.
    row("sign still toggles", "##.##", "2.63", 2, 1, "-", "-2.63", 3, 1);
    row("trailing literal kept", "##.## ", "1.50 ", 2, 1, "7", "1.70 ", 3, 1);
    row("count", "iiiiiiiiii", "25", 0, 1, "3", "35", 1, 1);
    row("Insert again: back to insert mode", "##.##", "2.63", 3, 2, "5", "2.63", 3, 0);
}

void TestNumericField::overwriteMode() {
    QFETCH(QString, mask);
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, inserts);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(int, caretAfter);
    QFETCH(int, changes);
    EntryForm form(new TOvcNumericField);
    form.Configure(mask, -1000, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setText(start);
    form.field->setFocus();
    // Placed after the focus is given, so it overrides any caret position or selection that taking
    // the focus leaves behind.
    form.field->setCursorPosition(caret);
    QSignalSpy spy(form.field, &TOvcNumericField::OnChange);

    for (int i = 0; i < inserts; ++i)
        QTest::keyClick(form.field, Qt::Key_Insert);
    // The field starts in insert mode and each press toggles it, so an even number of presses ends
    // in insert mode again.
    QCOMPARE(form.field->InsertMode(), inserts % 2 == 0);
    QTest::keyClicks(form.field, keys);
    QCOMPARE(form.field->text(), text);
    QCOMPARE(form.field->cursorPosition(), caretAfter);
    // A selection left over from replacing a digit would be wiped out by the next key.
    QVERIFY(!form.field->hasSelectedText());
    QCOMPARE(spy.count(), changes);
}

void TestNumericField::caretIsABlockInOverwriteMode() {
    QApplication::setCursorFlashTime(0); // a caret that does not blink between two pictures
    EntryForm form(new TOvcNumericField);
    form.Configure("##.##", 0, 100);
    form.field->setFrame(false);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setAsFloat(2.63);
    form.field->setFocus();
    form.field->setCursorPosition(0);
    // Taken with the focus set and the caret before the 2, so the picture contains the thin caret.
    const QImage thin = form.field->grab().toImage();

    QTest::keyClick(form.field, Qt::Key_Insert);
    const QImage block = form.field->grab().toImage();
    QTest::keyClick(form.field, Qt::Key_Insert);
    // A picture equal to the first one proves that the second press restores the thin caret, and
    // that nothing else in the field changed in between.
    QCOMPARE(form.field->grab().toImage(), thin);

    // The block covers the digit after the caret, where the thin caret is a line.
    int widened = 0;
    // Counts the pixel columns that differ in at least one row; the break keeps a column from
    // being counted twice.
    for (int x = 0; x < thin.width(); ++x) {
        for (int y = 0; y < thin.height(); ++y) {
            if (thin.pixel(x, y) != block.pixel(x, y)) {
                ++widened;
                break;
            }
        }
    }
    // The caret stands before the 2 of 2.63, so the block has to be about as wide as that digit:
    // with an advance of 8 pixels, at least 7 columns must differ.
    QVERIFY2(widened >= form.field->fontMetrics().horizontalAdvance(u'2') - 1,
             qPrintable(QString::number(widened)));
}

void TestNumericField::display_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, const char* locale, const char* mask, double value,
                        const char* text) {
        QTest::newRow(name) << locale << mask << value << text;
    };
    row("two decimals", "en_US", "##.##", 2.54, "2.54");
    row("zero", "en_US", "##.##", 0.0, "0.00");
    row("fraction rounded", "en_US", "##.##", 1.23456, "1.23");
    // 10.125 is exact in binary, so this is a true tie; rounding half to even would give 10.12
    // instead.
    row("exact half rounds up", "en_US", "##.##", 10.125, "10.13");
    // The value rounds to zero, and the sign must go with it, so that no -0.00 appears.
    row("tiny negative is zero", "en_US", "##.##", -0.001, "0.00");
    // The mask limits typing to two integer digits, but a value set by the program is shown in
    // full rather than cut.
    row("100 widens the mask", "en_US", "##.##", 100.0, "100.00");
    row("trailing literal", "en_US", "##.## ", 1.5, "1.50 ");
    row("comma locale", "de_DE", "##.##", 2.54, "2,54");
    row("count", "en_US", "iiiiiiiiii", 7.0, "7");
    row("count #", "en_US", "##########", 100.0, "100");
}

void TestNumericField::display() {
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(double, value);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    TOvcNumericField field;
    ConfigureField(&field, mask, 0, 100);
    QSignalSpy changes(&field, &TOvcNumericField::OnChange);

    field.setAsFloat(value);
    QCOMPARE(field.text(), text);
    // OnChange stands for edits, so setting the value from code must not raise it.
    QCOMPARE(changes.count(), 0);
}

// AsFloat gives the number in the text if it lies within the range, bounds included, and 0
// otherwise. That 0 comes back even where the range itself excludes it, as in the rows that start
// at 0.01 or 1.
void TestNumericField::floatGetter_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("low");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    const auto row = [](const char* name, const char* locale, const char* mask, double low,
                        const char* text, double value) {
        QTest::newRow(name) << locale << mask << low << text << value;
    };
    row("within range", "en_US", "##.##", 0.0, "12.5", 12.5);
    row("negative", "en_US", "##.##", 0.0, "-1.50", 0.0);
    row("upper bound belongs", "en_US", "##.##", 0.0, "100.00", 100.0);
    row("above range", "en_US", "##.##", 0.0, "100.01", 0.0);
    row("empty reads as 0", "en_US", "##.##", 0.0, "", 0.0);
    row("no number", "en_US", "##.##", 0.0, "-", 0.0);
    row("lower bound 0.01 belongs", "en_US", "##.##", 0.01, "0.01", 0.01);
    row("below 0.01", "en_US", "##.##", 0.01, "0.00", 0.0);
    row("trailing literal", "en_US", "##.## ", 0.0, "12.50 ", 12.5);
    row("comma locale", "de_DE", "##.##", 0.0, "2,54", 2.54);
    row("count in range", "en_US", "iiiiiiiiii", 1.0, "100", 100.0);
    row("count above range", "en_US", "iiiiiiiiii", 1.0, "101", 0.0);
    // 4294967297 is 2^32 + 1; cut to 32 bits it would read as 1 and wrongly fall within the range.
    row("count past 32 bits", "en_US", "##########", 1.0, "4294967297", 0.0);
}

void TestNumericField::floatGetter() {
    QFETCH(QString, locale);
    QFETCH(QString, mask);
    QFETCH(double, low);
    QFETCH(QString, text);
    QFETCH(double, value);
    QLocale::setDefault(QLocale(locale));
    TOvcNumericField field;
    ConfigureField(&field, mask, low, 100);
    field.setText(text);

    // QCOMPARE allows doubles a small tolerance; step makes the exact comparison.
    QCOMPARE(field.AsFloat(), value);
    // Reading must leave the field alone: 12.5 is not reformatted to 12.50, and a value out of
    // range does not set the error state.
    QCOMPARE(field.text(), text);
    QVERIFY(!field.InErrorState());
}

void TestNumericField::onChangeFollowsUserEdits_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("changes");

    // The 1 goes in front of 5.00 to make 15.00 and the backspace takes it out again, so the text
    // ends as it began after two changes.
    QTest::newRow("digit and backspace") << "1\b" << 2;
    QTest::newRow("sign") << "-" << 1;
    QTest::newRow("refused keys") << "a b" << 0;
}

void TestNumericField::onChangeFollowsUserEdits() {
    QFETCH(QString, keys);
    QFETCH(int, changes);
    EntryForm form(new TOvcNumericField);
    form.Configure("##.##", 0, 100);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setAsFloat(5);
    form.field->setFocus();
    // At the front there is room for one more integer digit; at the end both decimals are taken
    // and the 1 would be refused.
    form.field->setCursorPosition(0);
    QSignalSpy spy(form.field, &TOvcNumericField::OnChange);

    QTest::keyClicks(form.field, keys);
    QCOMPARE(spy.count(), changes);
    // The refused-keys row records no signal, and first() must not be called on an empty list.
    if (changes > 0)
        QCOMPARE(spy.first().first().value<QObject*>(), form.field);
}

// A step that passes the bound it moves towards wraps to the opposite bound, or stays at the bound
// when wrapping is off. A start outside the range whose step leads back towards it is clamped to
// the nearer bound.
void TestNumericField::step_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QString>("start");
    QTest::addColumn<double>("delta");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("changes");

    const auto row = [](const char* name, const char* mask, double low, double high,
                        const char* start, double delta, bool wrap, const char* text, double value,
                        int changes) {
        QTest::newRow(name) << mask << low << high << start << delta << wrap << text << value
                            << changes;
    };
    row("down", "##.##", 0.0, 100.0, "0.05", -0.01, true, "0.04", 0.04, 1);
    row("up", "##.##", 0.0, 100.0, "2.54", 0.01, true, "2.55", 2.55, 1);
    row("down at 0 wraps", "##.##", 0.0, 100.0, "0.00", -0.01, true, "100.00", 100.0, 1);
    // The sum lands exactly on the bound, which still belongs to the range; a binary residue above
    // 100 would make it wrap to 0.
    row("up from 99.99 reaches 100", "##.##", 0.0, 100.0, "99.99", 0.01, true, "100.00", 100.0, 1);
    row("up at 100 wraps", "##.##", 0.0, 100.0, "100.00", 0.01, true, "0.00", 0.0, 1);
    // -1.50 less 0.01 is further below 0, in the direction of the step, so it wraps to 100.
    row("down below range wraps", "##.##", 0.0, 100.0, "-1.50", -0.01, true, "100.00", 100.0, 1);
    // -1.49 is still below 0 but the step points towards the range, so the result is 0 and not a
    // wrap.
    row("up below range clamps", "##.##", 0.0, 100.0, "-1.50", 0.01, true, "0.00", 0.0, 1);
    row("down above range clamps", "##.##", 0.0, 100.0, "150.00", -0.01, true, "100.00", 100.0, 1);
    row("height down at 0.01 wraps", "##.##", 0.01, 100.0, "0.01", -0.01, true, "100.00", 100.0, 1);
    row("height down to 0.01", "##.##", 0.01, 100.0, "0.02", -0.01, true, "0.01", 0.01, 1);
    row("trailing literal", "##.## ", 0.0, 100.0, "99.99 ", 0.01, true, "100.00 ", 100.0, 1);
    // Text and value stay the same, yet the step still raises OnChange once.
    row("no wrap at the bottom", "##.##", 0.0, 100.0, "0.00", -0.01, false, "0.00", 0.0, 1);
    row("no wrap at the top", "##.##", 0.0, 100.0, "100.00", 0.01, false, "100.00", 100.0, 1);
    // A lone sign is no number to step from, so the text stays and no signal is raised.
    row("no number steps nowhere", "##.##", 0.0, 100.0, "-", 0.01, true, "-", 0.0, 0);
    row("count up", "iiiiiiiiii", 1.0, 100.0, "5", 1.0, true, "6", 6.0, 1);
    row("count up at 100 wraps", "iiiiiiiiii", 1.0, 100.0, "100", 1.0, true, "1", 1.0, 1);
    row("count down at 1 wraps", "##########", 1.0, 100.0, "1", -1.0, true, "100", 100.0, 1);
}

void TestNumericField::step() {
    QFETCH(QString, mask);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QString, start);
    QFETCH(double, delta);
    QFETCH(bool, wrap);
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(int, changes);
    TOvcNumericField field;
    ConfigureField(&field, mask, low, high);
    field.setText(start);
    QSignalSpy spy(&field, &TOvcNumericField::OnChange);

    field.Step(delta, wrap);
    QCOMPARE(field.text(), text);
    // Exact: the value shown is the value handed out, with no binary residue.
    QVERIFY2(field.AsFloat() == value, qPrintable(QString::number(field.AsFloat(), 'g', 17)));
    QCOMPARE(spy.count(), changes);
}

// A value that passes is rewritten in the mask, while one that fails stays as typed. The error
// column is also filled for soft rows, where the expected result is the error state and not a
// message box.
void TestNumericField::focusChangeCheck_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("low");
    QTest::addColumn<bool>("soft");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("shown");

    const QString notValid = "Value is not valid for this field type";
    const QString notInRange = "Value is not within required range";

    const auto row = [](const char* name, const char* mask, double low, bool soft, const char* keys,
                        const QString& error, const char* shown) {
        QTest::newRow(name) << mask << low << soft << keys << error << shown;
    };
    row("passes, shown in the mask", "##.##", 0.0, false, "12.5", "", "12.50");
    // The backspace deletes the selected text, and an empty field counts as 0, which this range
    // allows.
    row("empty is 0", "##.##", 0.0, false, "\b", "", "0.00");
    row("negative", "##.##", 0.0, false, "-1.5", notInRange, "-1.5");
    row("sign alone", "##.##", 0.0, false, "-", notValid, "-");
    row("point alone", "##.##", 0.0, false, ".", notValid, ".");
    row("width 0.01 passes", "##.##", 0.01, false, "0.01", "", "0.01");
    row("width 0.00", "##.##", 0.01, false, "0.00", notInRange, "0.00");
    row("height 0.00, soft", "##.##", 0.01, true, "0.00", notInRange, "0.00");
    row("height sign, soft", "##.##", 0.01, true, "-", notValid, "-");
    row("count 0", "iiiiiiiiii", 1.0, false, "0", notInRange, "0");
    row("count 101", "iiiiiiiiii", 1.0, false, "101", notInRange, "101");
    // 2147483648 is one more than a signed 32-bit integer can hold; it must be reported as out of
    // range, not as an invalid value.
    row("count past 32 bits", "##########", 1.0, false, "2147483648", notInRange, "2147483648");
    row("count 100 passes", "##########", 1.0, false, "100", "", "100");
}

void TestNumericField::focusChangeCheck() {
    QFETCH(QString, mask);
    QFETCH(double, low);
    QFETCH(bool, soft);
    QFETCH(QString, keys);
    QFETCH(QString, error);
    QFETCH(QString, shown);
    EntryForm form(new TOvcNumericField);
    form.Configure(mask, low, 100, soft);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    ModalResponder responder;
    // Set up before the Tab key, because a modal box would otherwise hold up the test with nobody
    // to answer it.
    responder.clickButton("OK");
    TypeInto(form.field, keys);

    QTest::keyClick(form.field, Qt::Key_Tab);
    // Runs events posted by the focus change, so a box that comes late is not missed by the checks
    // below.
    QCoreApplication::processEvents();
    // A failed check holds the focus back only when the field is not soft; a soft field lets it
    // move on to the next control.
    const bool refused = !error.isEmpty() && !soft;
    if (refused) {
        QTRY_COMPARE(responder.texts(), QStringList{error});
        QCOMPARE(responder.captions(), QStringList{"Error"});
        // The window gives the focus back to the field when it is active again.
        QCOMPARE(form.window.focusWidget(), form.field);
        form.window.activateWindow();
        QTRY_VERIFY(form.field->hasFocus());
    } else {
        QCOMPARE(responder.texts(), QStringList{});
        QVERIFY(form.next->hasFocus());
    }
    QCOMPARE(form.field->text(), shown);
    QCOMPARE(form.field->InErrorState(), soft && !error.isEmpty());
}

void TestNumericField::errorColoursLastUntilValuePasses() {
    EntryForm form(new TOvcNumericField);
    form.Configure("##.##", 0.01, 100, true);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Read before the first error, to have the colour that must return at the end.
    const QColor normalBase = form.field->palette().color(QPalette::Base);
    TypeInto(form.field, "0");
    QTest::keyClick(form.field, Qt::Key_Tab);
    QVERIFY(form.next->hasFocus());
    QCOMPARE(form.field->palette().color(QPalette::Base), QColor(Qt::red));
    QCOMPARE(form.field->palette().color(QPalette::Text), QColor(Qt::black));

    form.field->setFocus();
    // The value is still 0 after these keys, below the lower bound of 0.01, so the error state has
    // to last.
    QTest::keyClicks(form.field, ".0");
    QVERIFY(form.field->InErrorState());
    // The 5 makes the value 0.05, which is in range; the error ends with that key, without the
    // field being left.
    QTest::keyClick(form.field, Qt::Key_5);
    QVERIFY(!form.field->InErrorState());
    QCOMPARE(form.field->palette().color(QPalette::Base), normalBase);
}

void TestNumericField::noCheckWhenWindowIsLeft() {
    EntryForm form(new TOvcNumericField);
    form.Configure("##.##", 0, 100);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    ModalResponder responder;
    // -1 lies below the range, so a check made on leaving the window would bring up a box.
    TypeInto(form.field, "-1");

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    // Gives a posted check the chance to run before the test concludes that there was none.
    QCoreApplication::processEvents();
    QCOMPARE(responder.texts(), QStringList{});

    form.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    QTRY_VERIFY(form.field->hasFocus());
    QCOMPARE(form.field->text(), "-1");
    // Moving on within the window does check the same text, which shows that it was the change of
    // window that held the check back.
    QTest::keyClick(form.field, Qt::Key_Tab);
    QTRY_COMPARE(responder.texts(), QStringList{"Value is not within required range"});
}

QTEST_MAIN(TestNumericField)
#include "TestNumericField.moc"
