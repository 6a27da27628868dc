/*
 * Converts between QDateTime and the packed 32-bit MS-DOS form, and writes dates and times in the
 * default locale's formats. Unpacking raises an error for impossible fields, while packing answers
 * a value it cannot hold with an empty optional. TimeToStr strips the zone from the locale's long
 * format before using it.
 */
#include "runtime/DateTime.h"

#include "runtime/Exceptions.h"

#include <QLocale>
#include <QStringView>

QDateTime DosDateTimeToDateTime(quint32 packed) {
    // From the top the fields take 7, 4, 5, 5, 6 and 5 bits: 0x586F53D5 gives 2024-03-15 10:30:42.
    // Seven year bits reach 1980 + 127 = 2107.
    const int year = 1980 + int(packed >> 25);
    const int month = int(packed >> 21) & 0x0F;
    const int day = int(packed >> 16) & 0x1F;
    const int hours = int(packed >> 11) & 0x1F;
    const int minutes = int(packed >> 5) & 0x3F;
    const int seconds = int(packed & 0x1F) * 2;
    if (!QDate::isValid(year, month, day))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    if (!QTime::isValid(hours, minutes, seconds))
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return QDateTime(QDate(year, month, day), QTime(hours, minutes, seconds));
}

std::optional<quint32> DateTimeToDosDateTime(const QDateTime& value) {
    const QDate date = value.date();
    const QTime time = value.time();
    if (!value.isValid() || date.year() < 1980 || date.year() > 2107)
        return std::nullopt;
    // Halving loses an odd second: 43 is stored as 21 and reads back as 42.
    return quint32(date.year() - 1980) << 25 | quint32(date.month()) << 21 |
           quint32(date.day()) << 16 | quint32(time.hour()) << 11 | quint32(time.minute()) << 5 |
           quint32(time.second() / 2);
}

QString DateToStr(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

namespace {

// Qt's long time formats name the time zone ("t", "(t)", ", t", "t " before the time); the
// time of day alone is wanted, so the zone goes with the blanks and brackets around it.
QString WithoutZone(const QString& format) {
    QString result;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        // A t inside quotes is literal text and stays.
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't') {
            result += c;
            continue;
        }
        // In "HH:mm:ss (t)" the bracket and blank before the t are chopped off and the bracket
        // after it is skipped, which leaves "HH:mm:ss".
        while (i + 1 < format.size() && format[i + 1] == u't')
            ++i;
        while (!result.isEmpty() && QStringView(u" ,([").contains(result.back()))
            result.chop(1);
        while (i + 1 < format.size() && QStringView(u" )]").contains(format[i + 1]))
            ++i;
    }
    return result;
}

} // namespace

QString TimeToStr(const QTime& time) {
    const QLocale locale;
    return locale.toString(time, WithoutZone(locale.timeFormat(QLocale::LongFormat)));
}
