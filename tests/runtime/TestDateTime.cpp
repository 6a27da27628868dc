/*
 * Checks the conversion between packed 32-bit DOS date-times and QDateTime in both directions, and
 * the text that dates and times get under several locales. Qt Test runs each test function once
 * per row of its _data partner. The two directions refuse input differently: unpacking raises
 * EConvertError with a fixed message, while packing returns an empty optional. The text tests
 * change the process-wide default locale, which is saved before each row and put back after it.
 */
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "support/DosDateTime.h"

#include <QLocale>
#include <QTest>
#include <optional>

// Lets a test column hold the optional; it has to come before the first addColumn or QFETCH that
// names the type.
Q_DECLARE_METATYPE(std::optional<quint32>)

namespace {

// Compares what convert() gives with `expected`, or what it raises with `error` where an error
// is expected.
template <typename T, typename Convert>
void CompareConversion(Convert convert, const T& expected, const QString& error) {
    try {
        const T value = convert();
        // Reached only when convert() returned. A row that expects an error fails here, and the
        // macro leaves the function before the values are compared.
        QVERIFY2(error.isEmpty(), "no error raised");
        QCOMPARE(value, expected);
    } catch (const EConvertError& raised) {
        // A row that expects a value has an empty error text, so an unexpected EConvertError fails
        // here and shows its message.
        QCOMPARE(raised.Message(), error);
    }
}

const QString DateError = QStringLiteral("Invalid argument to date encode");
const QString TimeError = QStringLiteral("Invalid argument to time encode");

} // namespace

class TestDateTime : public QObject {
    Q_OBJECT

private slots:
    // QLocale() copies the current default. Qt Test calls init() and cleanup() around each row,
    // even a failing one, so no row leaves its locale to the next.
    void init() { saved_ = QLocale(); }
    void cleanup() { QLocale::setDefault(saved_); }

    void dosDateTime_data();
    void dosDateTime();
    void dateToStr_data();
    void dateToStr();
    void timeToStr_data();
    void timeToStr();
    void dateTimeToDosDateTime_data();
    void dateTimeToDosDateTime();

private:
    QLocale saved_;
};

void TestDateTime::dosDateTime_data() {
    QTest::addColumn<quint32>("packed");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QString>("error");

    const QDateTime none;
    // The last argument of Pack() is the seconds field, which counts steps of two seconds: 18
    // stands for 36 seconds.
    QTest::newRow("file date") << Pack(1999, 3, 15, 14, 21, 18)
                               << QDateTime(QDate(1999, 3, 15), QTime(14, 21, 36)) << "";
    QTest::newRow("earliest") << Pack(1980, 1, 1, 0, 0, 0)
                              << QDateTime(QDate(1980, 1, 1), QTime(0, 0)) << "";
    // The year field has seven bits counted from 1980, so it ends at 1980 + 127 = 2107; the
    // seconds end at 29 * 2 = 58.
    QTest::newRow("latest") << Pack(2107, 12, 31, 23, 59, 29)
                            << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 58)) << "";
    QTest::newRow("29 Feb 1996") << Pack(1996, 2, 29, 0, 0, 0)
                                 << QDateTime(QDate(1996, 2, 29), QTime(0, 0)) << "";
    QTest::newRow("29 Feb 2000") << Pack(2000, 2, 29, 0, 0, 0)
                                 << QDateTime(QDate(2000, 2, 29), QTime(0, 0)) << "";
    QTest::newRow("29 Feb 1999") << Pack(1999, 2, 29, 0, 0, 0) << none << DateError;
    // 2100 is divisible by 100 but not by 400, so it has no 29 February, unlike 2000 above.
    QTest::newRow("29 Feb 2100") << Pack(2100, 2, 29, 0, 0, 0) << none << DateError;
    QTest::newRow("30 Feb") << Pack(2000, 2, 30, 0, 0, 0) << none << DateError;
    QTest::newRow("31 Apr") << Pack(1999, 4, 31, 0, 0, 0) << none << DateError;
    QTest::newRow("month 0") << Pack(1999, 0, 15, 0, 0, 0) << none << DateError;
    QTest::newRow("month 13") << Pack(1999, 13, 15, 0, 0, 0) << none << DateError;
    QTest::newRow("day 0") << Pack(1999, 3, 0, 0, 0, 0) << none << DateError;
    QTest::newRow("hour 24") << Pack(1999, 3, 15, 24, 0, 0) << none << TimeError;
    QTest::newRow("minute 60") << Pack(1999, 3, 15, 14, 60, 0) << none << TimeError;
    // The five-bit field can hold 30 and 31, which would mean 60 and 62 seconds; both must be
    // refused and not carried into the next minute.
    QTest::newRow("seconds field 30") << Pack(1999, 3, 15, 14, 21, 30) << none << TimeError;
    QTest::newRow("seconds field 31") << Pack(1999, 3, 15, 14, 21, 31) << none << TimeError;
    // Month 13 and hour 24 are both invalid, so this row fixes which message wins.
    QTest::newRow("date checked first") << Pack(1999, 13, 15, 24, 0, 0) << none << DateError;
}

void TestDateTime::dosDateTime() {
    QFETCH(quint32, packed);
    QFETCH(QDateTime, expected);
    QFETCH(QString, error);
    CompareConversion([packed] { return DosDateTimeToDateTime(packed); }, expected, error);
}

void TestDateTime::dateToStr_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");

    const QDate fileDate(1999, 3, 15);
    const QDate fallBack(1980, 1, 1);
    QTest::newRow("US") << "en_US" << fileDate << "3/15/99";
    QTest::newRow("US fall-back") << "en_US" << fallBack << "1/1/80";
    QTest::newRow("German") << "de_DE" << fileDate << "15.03.99";
    // The year length follows the locale's short format: four digits here, two in the US and
    // German rows.
    QTest::newRow("British fall-back") << "en_GB" << fallBack << "01/01/1980";
    QTest::newRow("ISO") << "sv_SE" << fileDate << "1999-03-15";
}

void TestDateTime::dateToStr() {
    QFETCH(QString, locale);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    // DateToStr() takes no locale argument, so the default has to be set before the call.
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(DateToStr(date), expected);
}

void TestDateTime::timeToStr_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");

    const QTime fileTime(14, 21, 36);
    QTest::newRow("US") << "en_US" << fileTime << "2:21:36 PM";
    // Noon is hour 12 with PM, not hour 0.
    QTest::newRow("US noon") << "en_US" << QTime(12, 0) << "12:00:00 PM";
    QTest::newRow("German") << "de_DE" << fileTime << "14:21:36";
    QTest::newRow("ISO") << "sv_SE" << fileTime << "14:21:36";
    // The expected text holds neither a zone nor leftover brackets or blanks, wherever the
    // locale's format places the zone.
    QTest::newRow("zone in brackets") << "ca_ES" << fileTime << "14:21:36";
    QTest::newRow("zone first") << "zh_HK" << fileTime << "下午2:21:36";
    // Here h, min and s are literal words of the format and must come through unchanged beside the
    // numbers.
    QTest::newRow("quoted words") << "fr_CA" << fileTime << "14 h 21 min 36 s";
}

void TestDateTime::timeToStr() {
    QFETCH(QString, locale);
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(TimeToStr(time), expected);
}

void TestDateTime::dateTimeToDosDateTime_data() {
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<std::optional<quint32>>("expected");

    using Packed = std::optional<quint32>;
    // Only even seconds can be stored: 37 / 2 gives 18, which unpacks to 36.
    QTest::newRow("odd second rounds down") << QDateTime(QDate(1999, 3, 15), QTime(14, 21, 37))
                                            << Packed(Pack(1999, 3, 15, 14, 21, 18));
    QTest::newRow("earliest") << QDateTime(QDate(1980, 1, 1), QTime(0, 0))
                              << Packed(Pack(1980, 1, 1, 0, 0, 0));
    // Second 59 is stored as 29, so the last representable moment still packs and does not roll
    // over into 2108.
    QTest::newRow("latest") << QDateTime(QDate(2107, 12, 31), QTime(23, 59, 59))
                            << Packed(Pack(2107, 12, 31, 23, 59, 29));
    // One second before the first year that fits: the result is empty, not clamped to 1980.
    QTest::newRow("before 1980") << QDateTime(QDate(1979, 12, 31), QTime(23, 59, 59)) << Packed();
    QTest::newRow("after 2107") << QDateTime(QDate(2108, 1, 1), QTime(0, 0)) << Packed();
    QTest::newRow("invalid") << QDateTime() << Packed();
}

void TestDateTime::dateTimeToDosDateTime() {
    QFETCH(QDateTime, value);
    QFETCH(std::optional<quint32>, expected);
    // Compares presence as well as value, so an empty result never passes for a packed 0.
    QCOMPARE(DateTimeToDosDateTime(value), expected);
}

QTEST_GUILESS_MAIN(TestDateTime)
#include "TestDateTime.moc"
