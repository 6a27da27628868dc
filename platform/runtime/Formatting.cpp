/*
 * Fills in message formats and converts between numbers and text in the default locale.
 * FloatToStrF settles NaN, infinities and zero first, then has RoundedDecimal reduce the magnitude
 * to decimal digits and an exponent, which go to the fixed or the exponent writer; the sign is put
 * in front at the end. Format and StrToFloat raise EConvertError on input they cannot use.
 */
#include "runtime/Formatting.h"

#include "runtime/Exceptions.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

QString Format(const QString& format, const QStringList& args) {
    QString result;
    qsizetype next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%') {
            result += c;
            continue;
        }
        // A '%' at the very end gives a null character and so the error, as does a "%s" with no
        // argument left. Format builds that error text by calling itself with a format that
        // matches its one argument, so the recursion stops there. Surplus arguments are ignored.
        const QChar conversion = i + 1 < format.size() ? format[i + 1] : QChar();
        if (conversion == u'%')
            result += u'%';
        else if ((conversion == u's' || conversion == u'S') && next < args.size())
            result += args[next++];
        else
            throw EConvertError(Format(
                QStringLiteral("Format '%s' invalid or incompatible with argument"), {format}));
        ++i;
    }
    return result;
}

namespace {

// The significant digits of a finite non-zero magnitude, rounded to `precision` digits with
// trailing zeros dropped, and its exponent such that magnitude = 0.digits * 10^exponent.
struct Decimal {
    QString digits;
    int exponent;
};

// Rounds the shortest decimal that reads back as the value, not its binary expansion, so a
// stored 10.125 (just below it in binary) gives 10.13 as the user wrote it.
Decimal RoundedDecimal(double magnitude, int precision) {
    const QString text = QString::number(magnitude, 'e', QLocale::FloatingPointShortest);
    const qsizetype e = text.indexOf(u'e');
    // 12.5 arrives as "1.25e+01" and becomes digits "125" with exponent 2, since the point now
    // stands before the first digit.
    QString digits = text.left(e).remove(u'.');
    int exponent = text.mid(e + 1).toInt() + 1;

    if (digits.size() > precision) {
        const bool up = digits[precision] >= u'5';
        digits.truncate(precision);
        if (up) {
            qsizetype i = digits.size() - 1;
            // The carry runs left through nines: 9.996 at three digits goes from "999" to "000",
            // gets a 1 in front and exponent 2, and so reads 10.
            while (i >= 0 && digits[i] == u'9')
                digits[i--] = u'0';
            if (i >= 0) {
                digits[i] = QChar(digits[i].unicode() + 1);
            } else {
                digits.prepend(u'1');
                ++exponent;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == u'0')
        digits.chop(1);
    return {digits, exponent};
}

QString FixedNotation(const Decimal& d, const QString& separator) {
    // Exponent -1 with digits "5" gives 0.05; further down, exponent 4 with digits "12" gives
    // 1200.
    if (d.exponent <= 0)
        return QStringLiteral("0") + separator + QString(-d.exponent, u'0') + d.digits;
    if (d.digits.size() <= d.exponent)
        return d.digits + QString(d.exponent - d.digits.size(), u'0');
    return d.digits.left(d.exponent) + separator + d.digits.mid(d.exponent);
}

QString ExponentNotation(const Decimal& d, const QString& separator, int digits) {
    QString mantissa = d.digits.left(1);
    if (d.digits.size() > 1)
        mantissa += separator + d.digits.mid(1);
    // The mantissa has one digit before the separator, so its exponent is one lower than that of
    // 0.digits.
    const int exponent = d.exponent - 1;
    return mantissa + (exponent < 0 ? QStringLiteral("E-") : QStringLiteral("E+")) +
           QString::number(std::abs(exponent)).rightJustified(digits, u'0');
}

} // namespace

QString FloatToStrF(double value, TFloatFormat, int precision, int digits) {
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    precision = std::clamp(precision, 1, 17);
    const Decimal d = RoundedDecimal(std::abs(value), precision);
    const QString separator = QLocale().decimalPoint();
    const QString sign = value < 0 ? QStringLiteral("-") : QString();
    // The exponent is tested after rounding: 9999.6 at four digits becomes 10000, whose exponent 5
    // exceeds 4, so it takes exponent notation. At the lower end, -3 is the exponent of 0.0001.
    if (d.exponent >= -3 && d.exponent <= precision)
        return sign + FixedNotation(d, separator);
    return sign + ExponentNotation(d, separator, digits);
}

double StrToFloat(const QString& text) {
    QLocale locale;
    // Where the comma groups digits, "1,234" is refused and not read as 1234.
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text, &ok);
    if (!ok)
        throw EConvertError(
            Format(QStringLiteral("'%s' is not a valid floating point value"), {text}));
    return value;
}
