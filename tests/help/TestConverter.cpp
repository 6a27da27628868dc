/*
 * Drives the converter mostly as a user does, by typing into the numeric field or clicking its
 * spinner, and checks the inches shown in the result label. OpenConverter brings up a new help
 * window on the converter's page, and the tests work through the Converter it returns. Expected
 * results are the centimetres divided by 2.54, rounded to four significant digits and written for
 * the default locale, which is set before the window opens.
 */
#include "HelpFixture.h"

#include "Hlplabel.h"
#include "controls/TOvcNotebook.h"
#include "controls/TOvcNumericField.h"
#include "controls/TOvcSpinner.h"
#include "support/ModalResponder.h"

#include <QLabel>
#include <QLocale>
#include <QRadioButton>

// The centimetre-to-inch converter on the help window's last page.
class TestConverter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseTemporaryConfig(config_); }
    // A fixed US locale gives the tests that set none the decimal point of their expected texts,
    // whatever the system's locale is.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void showsInchesOfTheFieldsValue_data();
    void showsInchesOfTheFieldsValue();
    void typedCentimetersConvertAtEachChange_data();
    void typedCentimetersConvertAtEachChange();
    void digitTypedOverConverts();
    void textThatIsNoValueShowsZero_data();
    void textThatIsNoValueShowsZero();
    void spinnerStepConverts_data();
    void spinnerStepConverts();
    void spinnerStepReadsTheFieldAsItIs_data();
    void spinnerStepReadsTheFieldAsItIs();
    void clickOnBlankPageKeepsTheFocus();

private:
    QTemporaryDir config_;
};

namespace {

// The window owns both widgets, so the raw pointers are valid only while help lives. Moving the
// struct passes on the ownership of the window and leaves the widgets where they are.
struct Converter {
    std::unique_ptr<TFrmHelp> help;
    TOvcNumericField* field;
    QLabel* result;

    // Replaces the field's text by typing, as a user selects it all and types over it.
    void Retype(const QString& keys) const {
        // The click gives the field the focus, which Press relies on; Home and Shift+End then
        // select the whole text, so that the first key typed replaces it.
        QTest::mouseClick(field, Qt::LeftButton);
        Press(Qt::Key_Home);
        Press(Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClicks(field, keys);
    }
    void ClickSpinner(bool up) const {
        auto* spinner = Child<TOvcSpinner>(help.get(), "OvcSpinner1");
        // Aims at the middle of the upper or lower half, away from the line between them: with a
        // height of 20, y is 5 for up and 15 for down.
        const int quarter = spinner->height() / 4;
        QTest::mouseClick(spinner, Qt::LeftButton, {},
                          QPoint(spinner->width() / 2, up ? quarter : spinner->height() - quarter));
    }
};

Converter OpenConverter() {
    auto help = Open<TFrmHelp>();
    // QVERIFY needs a function that returns void, so this helper ends the run instead.
    if (!help)
        qFatal("the help window did not open");
    QTest::mouseClick(Child<QRadioButton>(help.get(), "RadioButton11"), Qt::LeftButton, {},
                      QPoint(8, 8));
    // Both lookups come before the return, because help is empty once it has been moved from.
    auto* field = Child<TOvcNumericField>(help.get(), "OvcNumericField1");
    auto* result = Child<QLabel>(help.get(), "Label4");
    return {std::move(help), field, result};
}

} // namespace

void TestConverter::showsInchesOfTheFieldsValue_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("centimeters");
    QTest::addColumn<QString>("inches");
    const QString us = "en_US";
    QTest::newRow("0") << us << 0.0 << "0";
    // 0.01 / 2.54 is 0.0039370..., which has to appear as 0.003937 and not with an exponent. Four
    // digits also make 99.99 and 100 look alike, both 39.37.
    QTest::newRow("0.01 in fixed notation") << us << 0.01 << "0.003937";
    QTest::newRow("1") << us << 1.0 << "0.3937";
    QTest::newRow("1.27") << us << 1.27 << "0.5";
    QTest::newRow("2.54 without separator") << us << 2.54 << "1";
    QTest::newRow("2.55") << us << 2.55 << "1.004";
    QTest::newRow("5") << us << 5.0 << "1.969";
    QTest::newRow("10") << us << 10.0 << "3.937";
    QTest::newRow("25.4") << us << 25.4 << "10";
    QTest::newRow("50") << us << 50.0 << "19.69";
    QTest::newRow("99.99") << us << 99.99 << "39.37";
    QTest::newRow("100") << us << 100.0 << "39.37";
    QTest::newRow("comma locale") << "de_DE" << 5.0 << "1,969";
}

void TestConverter::showsInchesOfTheFieldsValue() {
    QFETCH(QString, locale);
    QFETCH(double, centimeters);
    QFETCH(QString, inches);
    QLocale::setDefault(QLocale(locale));
    auto converter = OpenConverter();
    // The opening text is fixed, not computed: a converted 2.54 would read "1".
    QCOMPARE(converter.result->text(), "1.0");

    converter.field->setAsFloat(centimeters);
    converter.help->OvcNumericField1Change(converter.field);

    QCOMPARE(converter.result->text(), inches);
    // The label takes on the width that its new text asks for, so a longer result is not cut off.
    QCOMPARE(converter.result->width(), converter.result->sizeHint().width());
}

void TestConverter::typedCentimetersConvertAtEachChange_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("inches");
    QTest::newRow("5") << "en_US"
                       << "5"
                       << "1.969";
    QTest::newRow("25.4") << "en_US"
                          << "25.4"
                          << "10";
    QTest::newRow("1.27") << "en_US"
                          << "1.27"
                          << "0.5";
    QTest::newRow("smallest") << "en_US"
                              << "0.01"
                              << "0.003937";
    QTest::newRow("largest typed") << "en_US"
                                   << "99.99"
                                   << "39.37";
    QTest::newRow("comma locale") << "de_DE"
                                  << "2,55"
                                  << "1,004";
}

void TestConverter::typedCentimetersConvertAtEachChange() {
    QFETCH(QString, locale);
    QFETCH(QString, typed);
    QFETCH(QString, inches);
    QLocale::setDefault(QLocale(locale));
    auto converter = OpenConverter();

    converter.Retype(typed);

    QCOMPARE(converter.result->text(), inches);
    // The first character alone already changed the result.
    converter.Retype("1");
    QCOMPARE(converter.result->text(), QLocale().toString(0.3937));
}

void TestConverter::digitTypedOverConverts() {
    auto converter = OpenConverter();
    QTest::mouseClick(converter.field, Qt::LeftButton);
    Press(Qt::Key_Home);
    // Insert switches the field to overtyping, so the 3 replaces the 2 of 2.54 instead of going in
    // front of it. None of the keys up to here may count as a change.
    Press(Qt::Key_Insert);
    QCOMPARE(converter.result->text(), "1.0");

    QTest::keyClicks(converter.field, "3");

    QCOMPARE(converter.field->text(), "3.54");
    QCOMPARE(converter.result->text(), "1.394");
}

void TestConverter::textThatIsNoValueShowsZero_data() {
    QTest::addColumn<QString>("text");
    // The field's range is 0 to 100, so 100.01 counts as no value just like "abc", and the label
    // shows 0 instead of keeping its last result.
    QTest::newRow("empty") << "";
    QTest::newRow("not a number") << "abc";
    QTest::newRow("negative") << "-1.00";
    QTest::newRow("above the range") << "100.01";
}

void TestConverter::textThatIsNoValueShowsZero() {
    QFETCH(QString, text);
    auto converter = OpenConverter();
    converter.field->setText(text);

    converter.help->OvcNumericField1Change(converter.field);

    QCOMPARE(converter.result->text(), "0");
}

void TestConverter::spinnerStepConverts_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("up");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("inches");
    // A start of -1 leaves the field at its opening 2.54. One step is 0.01, and a step past either
    // end of the range 0 to 100 lands on the other end.
    QTest::newRow("up from the start value") << -1.0 << true << 2.55 << "1.004";
    QTest::newRow("down from the start value") << -1.0 << false << 2.53 << "0.9961";
    QTest::newRow("up from 99.99 reaches 100") << 99.99 << true << 100.0 << "39.37";
    QTest::newRow("up from 100 wraps to 0") << 100.0 << true << 0.0 << "0";
    QTest::newRow("down from 0 wraps to 100") << 0.0 << false << 100.0 << "39.37";
}

void TestConverter::spinnerStepConverts() {
    QFETCH(double, start);
    QFETCH(bool, up);
    QFETCH(double, value);
    QFETCH(QString, inches);
    auto converter = OpenConverter();
    if (start >= 0)
        converter.field->setAsFloat(start);

    converter.ClickSpinner(up);

    QCOMPARE(FocusName(), "OvcNumericField1");
    QCOMPARE(converter.field->AsFloat(), value);
    QCOMPARE(converter.result->text(), inches);
}

void TestConverter::spinnerStepReadsTheFieldAsItIs_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("inches");
    // From -5 a step up ends on the lower limit itself, not on 0.01, while a step down wraps to
    // 100. A lone point is no number, so the text stays as typed and the label shows 0.
    QTest::newRow("below the range, up: clipped to 0") << "-5" << true << "0.00"
                                                       << "0";
    QTest::newRow("below the range, down: wraps") << "-5" << false << "100.00"
                                                  << "39.37";
    QTest::newRow("no number: no step") << "." << true << "."
                                        << "0";
}

// The click takes no focus on its way to the field, so the field's leave check does not run.
void TestConverter::spinnerStepReadsTheFieldAsItIs() {
    QFETCH(QString, typed);
    QFETCH(bool, up);
    QFETCH(QString, text);
    QFETCH(QString, inches);
    auto converter = OpenConverter();
    // Has to exist before the typing and the click, so that the empty texts() below covers both.
    ModalResponder boxes;
    converter.Retype(typed);

    converter.ClickSpinner(up);
    QCoreApplication::processEvents();

    QCOMPARE(boxes.texts(), QStringList());
    QCOMPARE(FocusName(), "OvcNumericField1");
    QCOMPARE(converter.field->text(), text);
    QCOMPARE(converter.result->text(), inches);
}

void TestConverter::clickOnBlankPageKeepsTheFocus() {
    auto converter = OpenConverter();
    QTest::mouseClick(converter.field, Qt::LeftButton);
    QTRY_COMPARE(FocusName(), "OvcNumericField1");

    QTest::mouseClick(Child(converter.help.get(), "Panel5"), Qt::LeftButton, {}, QPoint(20, 260));
    QTest::mouseClick(Child(converter.help.get(), "GroupBox1"), Qt::LeftButton, {},
                      QPoint(10, 100));
    QCOMPARE(FocusName(), "OvcNumericField1");
    // With the focus still in the field, Down must not reach the notebook, which would turn from
    // page 10 to page 0.
    Press(Qt::Key_Down);
    QCOMPARE(Child<TOvcNotebook>(converter.help.get(), "Notebook1")->PageIndex(), 10);
}

QTEST_MAIN(TestConverter)
#include "TestConverter.moc"
