/*
 * Reads a picture mask once into digit places, decimals and a trailing suffix, then converts
 * between numbers and text by them. Inspect judges the shape of a text and counts its digits;
 * Parse builds on it to obtain a number. Format rounds first and then adds the locale's separator
 * and the suffix, which Number removes again before reading.
 */
#include "TOvcNumericPicture.h"

#include <QLocale>
#include <cmath>

namespace {

bool IsDigitPlace(QChar c) {
    return c == u'#' || c == u'i';
}

} // namespace

TOvcNumericPicture::TOvcNumericPicture(const QString& mask, bool integer) {
    const qsizetype point = mask.indexOf(u'.');
    const QString whole = point < 0 ? mask : mask.left(point);
    integerPlaces_ = int(std::count_if(whole.begin(), whole.end(), IsDigitPlace));
    qsizetype last = -1;
    for (qsizetype i = 0; i < mask.size(); ++i) {
        if (IsDigitPlace(mask.at(i)) || mask.at(i) == u'.')
            last = i;
    }
    // The suffix is whatever follows the last digit place or point: ii.ii % has last = 4, the
    // suffix " %" and, unless integer is set, two decimals.
    suffix_ = mask.mid(last + 1);
    if (point >= 0 && !integer) {
        const QString fraction = mask.mid(point + 1, last - point);
        decimals_ = int(std::count_if(fraction.begin(), fraction.end(), IsDigitPlace));
    }
}

QString TOvcNumericPicture::DecimalSeparator() {
    return QLocale().decimalPoint();
}

QString TOvcNumericPicture::Number(const QString& text) const {
    if (!suffix_.isEmpty() && text.endsWith(suffix_))
        return text.chopped(suffix_.size());
    return text;
}

TOvcNumericPicture::Entry TOvcNumericPicture::Inspect(const QString& text) const {
    const QString number = Number(text);
    const QString separator = DecimalSeparator();
    Entry entry;
    qsizetype i = number.startsWith(u'-') ? 1 : 0;
    bool inFraction = false;
    while (i < number.size()) {
        if (number.at(i).isDigit() && number.at(i).unicode() < 128) {
            ++(inFraction ? entry.decimalDigits : entry.integerDigits);
            ++i;
        } else if (decimals_ > 0 && !inFraction &&
                   QStringView(number).mid(i).startsWith(separator)) {
            inFraction = true;
            i += separator.size();
        } else {
            // Returns with wellFormed unset and the digits counted so far.
            return entry;
        }
    }
    entry.wellFormed = true;
    return entry;
}

std::optional<double> TOvcNumericPicture::Parse(const QString& text) const {
    const Entry entry = Inspect(text);
    if (!entry.wellFormed)
        return std::nullopt;
    const QString number = Number(text);
    // An empty entry, or one with just the suffix, counts as zero.
    if (number.isEmpty())
        return 0.0;
    // A lone minus sign or separator is allowed while typing but is not yet a number.
    if (entry.integerDigits + entry.decimalDigits == 0)
        return std::nullopt;
    bool ok = false;
    const double value =
        QString(number).replace(DecimalSeparator(), QStringLiteral(".")).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

double TOvcNumericPicture::Round(double value) const {
    const double scale = std::pow(10.0, decimals_);
    // Halves round away from zero: without decimals 2.5 gives 3 and -2.5 gives -3.
    return std::round(value * scale) / scale;
}

QString TOvcNumericPicture::FormatInteger(qint64 value) const {
    if (decimals_ > 0)
        return Format(double(value));
    return QString::number(value) + suffix_;
}

QString TOvcNumericPicture::Format(double value) const {
    const double shown = Round(value);
    // Negative zero equals 0.0 and is replaced by it, so -0.001 with two decimals shows 0.00
    // rather than -0.00.
    QString text = QString::number(shown == 0.0 ? 0.0 : shown, 'f', decimals_);
    text.replace(u'.', DecimalSeparator());
    return text + suffix_;
}
