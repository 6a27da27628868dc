/*
 * Reads dates and times typed in the default locale's formats. The separator, and for dates the
 * field order, come from the locale's format string; the text is split at that separator, and the
 * parts must be plain numbers before QDate or QTime checks their ranges. In both functions a
 * failed condition falls through to one EConvertError that quotes the text as typed.
 */
#include "runtime/DateTime.h"

#include "runtime/Exceptions.h"
#include "runtime/Formatting.h"

#include <QLocale>
#include <QStringList>
#include <algorithm>

namespace {

// The character that follows the first field of a format whose fields are written with the
// letters given: the separator that the user's format puts between its numbers.
QChar SeparatorOf(const QString& format, QStringView fieldLetters) {
    // In "dd/MM/yyyy" the first field is "dd" and the result is '/'. A format with nothing after
    // its first field gives a null character, which the callers reject.
    const auto field = std::find_if(format.begin(), format.end(),
                                    [&](QChar c) { return fieldLetters.contains(c); });
    const auto after =
        std::find_if(field, format.end(), [&](QChar c) { return !fieldLetters.contains(c); });
    return after == format.end() ? QChar() : *after;
}

// Numbers written in ASCII digits alone, so that neither signs nor blanks slip through.
std::optional<QList<int>> NumbersOf(const QStringList& parts) {
    QList<int> numbers;
    for (const QString& part : parts) {
        const bool digits = !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) {
            return c >= u'0' && c <= u'9';
        });
        bool ok = false;
        // toInt fails on a number too large for int, which the digit test alone would let through.
        numbers += part.toInt(&ok);
        if (!digits || !ok)
            return std::nullopt;
    }
    return numbers;
}

// An AM or PM marker may stand before the numbers or behind them.
bool TakeMarker(QString& clock, const QString& marker) {
    // An empty marker would match at the start of every text.
    if (marker.isEmpty())
        return false;
    if (clock.startsWith(marker, Qt::CaseInsensitive)) {
        clock.remove(0, marker.size());
        return true;
    }
    if (clock.endsWith(marker, Qt::CaseInsensitive)) {
        clock.chop(marker.size());
        return true;
    }
    return false;
}

} // namespace

QDate StrToDate(const QString& text) {
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    QString order;
    // Repeated letters count once, so "dd.MM.yyyy" gives "dMy".
    for (QChar c : format)
        if (QStringView(u"dMy").contains(c) && !order.contains(c))
            order += c;
    const QChar separator = SeparatorOf(format, u"dMy");
    const QStringList parts = text.split(separator);
    const auto numbers = NumbersOf(parts);
    if (!separator.isNull() && order.size() == 3 && parts.size() == 3 && numbers) {
        const qsizetype y = order.indexOf(u'y');
        int year = numbers->at(y);
        // One or two digits mean a year in the hundred that began 50 years ago. In 2025 that is
        // 1975 to 2074: 75 gives 1975, while 74 first gives 1974 and then moves to 2074.
        if (parts[y].size() <= 2) {
            const int earliest = QDate::currentDate().year() - 50;
            year += earliest / 100 * 100;
            if (year < earliest)
                year += 100;
        }
        const QDate date(year, numbers->at(order.indexOf(u'M')), numbers->at(order.indexOf(u'd')));
        if (date.isValid())
            return date;
    }
    throw EConvertError(Format(QStringLiteral("'%s' is not a valid date"), {text}));
}

QTime StrToTime(const QString& text) {
    const QLocale locale;
    QString clock = text;
    const bool am = TakeMarker(clock, locale.amText());
    const bool pm = !am && TakeMarker(clock, locale.pmText());
    const QChar separator = SeparatorOf(locale.timeFormat(QLocale::LongFormat), u"hH");
    // Taking a marker off can leave a blank beside the numbers, which NumbersOf would refuse.
    const QStringList parts = clock.trimmed().split(separator);
    const auto numbers = NumbersOf(parts);
    if (!separator.isNull() && (parts.size() == 2 || parts.size() == 3) && numbers) {
        int hours = numbers->at(0);
        // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13. With a marker, an hour outside 1 to
        // 12 becomes -1, which makes the QTime invalid.
        if (am || pm)
            hours = hours >= 1 && hours <= 12 ? hours % 12 + (pm ? 12 : 0) : -1;
        const QTime time(hours, numbers->at(1), numbers->value(2, 0));
        if (time.isValid())
            return time;
    }
    throw EConvertError(Format(QStringLiteral("'%s' is not a valid time"), {text}));
}
