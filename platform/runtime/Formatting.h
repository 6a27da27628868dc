#pragma once

#include <QString>
#include <QStringList>

// Replaces each "%s" of the format, in order, with the next argument; "%%" gives "%".
QString Format(const QString& format, const QStringList& args);

enum class TFloatFormat { ffGeneral };

// General format: at most `precision` significant digits (a fifth digit of 5 or more rounds
// away from zero), fixed notation from 0.0001 to below 10^precision, else exponent notation with
// at least `digits` exponent digits; trailing zeros and a bare separator dropped; the decimal
// separator of the user's locale. A precision outside 1 to 17, the digits a double holds, is
// taken as the nearer end.
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits);

// Reads a number written with the user's decimal separator; raises EConvertError
// "'%s' is not a valid floating point value".
double StrToFloat(const QString& text);
