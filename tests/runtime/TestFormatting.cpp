/*
 * Checks how text is built from %s patterns, how numbers become text in general format, and how
 * such text is read back, under locales with a decimal point and a decimal comma. Qt Test runs
 * each test function once per row of its _data partner. Format() and StrToFloat() report bad input
 * by raising EConvertError, whose message is compared word for word. The last test chains
 * FloatToStrF() and StrToFloat() to show that two-decimal values survive the round trip. The
 * number tests set the process-wide default locale, so it is saved and restored around each row.
 */
#include "runtime/Exceptions.h"
#include "runtime/Formatting.h"

#include <QLocale>
#include <QTest>

class TestFormatting : public QObject {
    Q_OBJECT

private slots:
    // Taken before the row changes the default, because setDefault() would otherwise carry over
    // into the following rows.
    void init() { saved_ = QLocale(); }
    void cleanup() { QLocale::setDefault(saved_); }

    void format_data();
    void format();
    void formatRefusesWhatItCannotFill_data();
    void formatRefusesWhatItCannotFill();

    void floatToStrF_data();
    void floatToStrF();
    void strToFloat_data();
    void strToFloat();
    void everyHundredthComesBack_data();
    void everyHundredthComesBack();

private:
    QLocale saved_;
};

void TestFormatting::format_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("expected");

    const QString question = QStringLiteral("Do you want to duplicate the current label: %s?");
    QTest::newRow("name") << question << QStringList{"Avery 5160"}
                          << "Do you want to duplicate the current label: Avery 5160?";
    // An empty argument still counts as supplied; it fills the %s with nothing and raises no
    // error.
    QTest::newRow("empty name") << question << QStringList{""}
                                << "Do you want to duplicate the current label: ?";
    // Inserted text is not scanned again: the %s and %% inside the first argument stay as they
    // are, and the second argument goes to the second %s of the format.
    QTest::newRow("argument kept as written")
        << "%s and %s" << QStringList{"%s 100%%", "<b>x</b>"} << "%s 100%% and <b>x</b>";
    // %% becomes one percent sign and uses up no argument, so "it" is still there for the %s.
    QTest::newRow("percent sign") << "100%% of %s" << QStringList{"it"} << "100% of it";
    QTest::newRow("extra arguments ignored") << "%s" << QStringList{"a", "b"} << "a";
    QTest::newRow("no specifier") << "plain" << QStringList{} << "plain";
}

void TestFormatting::format() {
    QFETCH(QString, format);
    QFETCH(QStringList, args);
    QFETCH(QString, expected);
    QCOMPARE(Format(format, args), expected);
}

void TestFormatting::formatRefusesWhatItCannotFill_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QStringList>("args");

    QTest::newRow("too few arguments") << "%s and %s" << QStringList{"one"};
    // An argument is available here, so it is the specifier itself that is refused.
    QTest::newRow("unknown specifier") << "%d" << QStringList{"1"};
    QTest::newRow("lone percent at the end") << "50%" << QStringList{};
}

void TestFormatting::formatRefusesWhatItCannotFill() {
    QFETCH(QString, format);
    QFETCH(QStringList, args);
    try {
        // The result is dropped because the call is expected to raise. QFAIL records a failure and
        // returns without throwing, so it cannot end up in the catch below.
        Format(format, args);
        QFAIL("no error raised");
    } catch (const EConvertError& error) {
        // The message quotes the format as passed in, not the arguments: "%d" gives "Format '%d'
        // invalid or incompatible with argument".
        QCOMPARE(error.Message(), "Format '" + format + "' invalid or incompatible with argument");
    }
}

void TestFormatting::floatToStrF_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("precision");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("expected");

    struct Case {
        const char* name;
        double value;
        // Number of significant digits kept: 39.3700787 with 4 gives 39.37.
        int precision;
        // Least number of exponent digits: 123456 gives E+05 with 2 and E+005 with 3, while 1e100
        // keeps its three digits even with 2.
        int digits;
        // Written with a decimal point; the loop below adapts it to the locale.
        const char* expected;
    };
    // Ties round away from zero, and trailing zeros are dropped. Fixed notation runs from 0.0001
    // up to, but not including, 10^precision, and the choice is made on the rounded value: 9999.5
    // is below 10^4 but rounds to 10000 at four digits, so it becomes 1E+04.
    const Case cases[] = {
        {"half below in binary rounds up", 10.125, 4, 2, "10.13"},
        {"fifth digit 5", 1.23456, 4, 2, "1.235"},
        {"one decimal", 2.5, 4, 2, "2.5"},
        {"integer", 12, 4, 2, "12"},
        {"hundredth", 0.01, 4, 2, "0.01"},
        {"four digits", 99.99, 4, 2, "99.99"},
        {"zero", 0, 4, 2, "0"},
        {"negative zero", -0.0, 4, 2, "0"},
        {"small inch", 0.003937007874, 4, 2, "0.003937"},
        {"39.37", 39.3700787, 4, 2, "39.37"},
        {"19.69", 19.685039, 4, 2, "19.69"},
        {"1.004", 1.0039370, 4, 2, "1.004"},
        {"ten", 10, 4, 2, "10"},
        {"negative rounds away from zero", -10.125, 4, 2, "-10.13"},
        {"carry through nines", 0.99996, 4, 2, "1"},
        {"smallest fixed", 0.0001, 4, 2, "0.0001"},
        {"below fixed", 0.00009999, 4, 2, "9.999E-05"},
        {"largest fixed", 9999, 4, 2, "9999"},
        {"rounds into exponent form", 9999.5, 4, 2, "1E+04"},
        {"large", 123456, 4, 2, "1.235E+05"},
        {"three exponent digits", 1e100, 4, 2, "1E+100"},
        {"digits pad the exponent", 123456, 4, 3, "1.235E+005"},
        {"precision 2", 1.25, 2, 2, "1.3"},
        {"fixed up to 10^precision", 123456, 6, 2, "123456"},
    };
    for (const char* locale : {"en_US", "de_DE"}) {
        for (const Case& c : cases) {
            QString expected = QString::fromLatin1(c.expected);
            // Only the decimal separator differs between the two locales; a text without one, such
            // as 1E+04, stays the same.
            if (QLatin1StringView(locale) == "de_DE")
                expected.replace(u'.', u',');
            // The locale in front keeps the row names distinct, since each case is added twice.
            QTest::newRow(QByteArray(locale).append(' ').append(c.name).constData())
                << locale << c.value << c.precision << c.digits << expected;
        }
    }
}

void TestFormatting::floatToStrF() {
    QFETCH(QString, locale);
    QFETCH(double, value);
    QFETCH(int, precision);
    QFETCH(int, digits);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(FloatToStrF(value, TFloatFormat::ffGeneral, precision, digits), expected);
}

void TestFormatting::strToFloat_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<double>("expected");

    // In rows marked invalid the expected number is a filler that is not compared.
    QTest::newRow("point") << "en_US"
                           << "10.13" << true << 10.13;
    QTest::newRow("comma") << "de_DE"
                           << "10,13" << true << 10.13;
    QTest::newRow("negative") << "en_US"
                              << "-0.01" << true << -0.01;
    QTest::newRow("exponent") << "de_DE"
                              << "1,235E+05" << true << 123500.0;
    QTest::newRow("blanks around") << "en_US"
                                   << " 2.5 " << true << 2.5;
    // The point groups thousands in German, yet the text must be refused and not read as 1013.
    QTest::newRow("point under comma locale") << "de_DE"
                                              << "10.13" << false << 0.0;
    QTest::newRow("comma under point locale") << "en_US"
                                              << "10,13" << false << 0.0;
    // Group separators are refused even in the right place, so 1,000 is not one thousand.
    QTest::newRow("group separator") << "en_US"
                                     << "1,000" << false << 0.0;
    QTest::newRow("empty") << "en_US"
                           << "" << false << 0.0;
    QTest::newRow("letters") << "en_US"
                             << "abc" << false << 0.0;
    QTest::newRow("trailing letters") << "en_US"
                                      << "1.5cm" << false << 0.0;
}

void TestFormatting::strToFloat() {
    QFETCH(QString, locale);
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(double, expected);
    QLocale::setDefault(QLocale(locale));
    try {
        const double value = StrToFloat(text);
        // Reached only when no error was raised, so a row marked invalid fails here.
        QVERIFY2(valid, "no error raised");
        QCOMPARE(value, expected);
    } catch (const EConvertError& error) {
        // A valid row that raises fails with the error's own message; for the others the message
        // must quote the text exactly as it was passed in.
        QVERIFY2(!valid, qPrintable(error.Message()));
        QCOMPARE(error.Message(), "'" + text + "' is not a valid floating point value");
    }
}

void TestFormatting::everyHundredthComesBack_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("point") << "en_US";
    QTest::newRow("comma") << "de_DE";
}

// A duplicated label passes each length through text and back; none may change on the way.
void TestFormatting::everyHundredthComesBack() {
    QFETCH(QString, locale);
    QLocale::setDefault(QLocale(locale));
    // Covers 0.00 to 99.99, which need at most four significant digits, the precision used below;
    // 100.01 would need five and lose its last one.
    for (int hundredths = 0; hundredths <= 9999; ++hundredths) {
        const double value = QStringLiteral("%1.%2")
                                 .arg(hundredths / 100)
                                 .arg(hundredths % 100, 2, 10, QChar(u'0'))
                                 .toDouble();
        const QString text = FloatToStrF(value, TFloatFormat::ffGeneral, 4, 2);
        // QCOMPARE allows a tiny relative difference between doubles, far smaller than one
        // hundredth in this range, so a changed digit still fails.
        QCOMPARE(StrToFloat(text), value);
    }
}

QTEST_GUILESS_MAIN(TestFormatting)
#include "TestFormatting.moc"
