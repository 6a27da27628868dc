#pragma once

#include <QString>
#include <optional>

// How a numeric field lays out its number: the digit places before the decimal point, the
// places after it, and the literal text that follows the number. Built from a picture mask
// ('#' and 'i' are digit places, '.' the decimal point, anything else after them a literal).
class TOvcNumericPicture {
public:
    // A picture without a decimal point, or one for an integer field, takes no decimals.
    TOvcNumericPicture(const QString& mask, bool integer);

    int IntegerPlaces() const { return integerPlaces_; }
    int Decimals() const { return decimals_; }

    // What an entry holds: an optional leading minus sign, digits and, with decimals, at most
    // one decimal separator (the user's locale's). The literal suffix is not part of it.
    struct Entry {
        bool wellFormed = false;
        int integerDigits = 0;
        int decimalDigits = 0;
    };
    Entry Inspect(const QString& text) const;

    // The number an entry reads as; an empty entry reads as 0. None when it is no number.
    std::optional<double> Parse(const QString& text) const;
    // The value in the picture: its decimals (halves away from zero) and the suffix.
    QString Format(double value) const;
    // The same for a whole number, every digit of it where the picture has no decimals.
    QString FormatInteger(qint64 value) const;
    // The value as the picture can show it.
    double Round(double value) const;

    static QString DecimalSeparator();

private:
    QString Number(const QString& text) const;

    int integerPlaces_ = 0;
    int decimals_ = 0;
    QString suffix_;
};
