/*
 * Converts between the values a table stores and the typed values a program reads and sets. A
 * getter fetches the current record's value with Raw and converts it by the field's kind. A setter
 * converts first and only then calls Write, so a failed conversion leaves the record as it was.
 * The value itself lives in the table's buffer; the table and its fields point at each other, and
 * whichever goes first clears the link.
 */
#include "TField.h"

#include "DataMessages.h"
#include "TTable.h"
#include "runtime/Exceptions.h"

#include <QLocale>
#include <algorithm>
#include <limits>

namespace {

QString TrueText() {
    return QStringLiteral("True");
}
QString FalseText() {
    return QStringLiteral("False");
}

// Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives 0.3, not 0.30000000000000004.
// The decimal sign is the default locale's, as ParseFloat expects.
QString FloatText(double value) {
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(value, 'g', 15);
}

bool ParseFloat(const QString& text, double* value) {
    bool ok = false;
    *value = QLocale().toDouble(text.trimmed(), &ok);
    return ok;
}

// Both ends count as inside. A NaN compares false and so is outside, and so is 2147483647.4,
// although it would round to the largest integer.
bool InIntegerRange(double value) {
    return value >= std::numeric_limits<qint32>::min() &&
           value <= std::numeric_limits<qint32>::max();
}

} // namespace

TField::TField(TTable* table, QString fieldName, TFieldType type, int size)
    : table_(table)
    , fieldName_(std::move(fieldName))
    , type_(type)
    , size_(size) {
    // Entered at once, because BindFields goes through this list when the table opens.
    if (table_)
        table_->fields_.push_back(this);
}

TField::~TField() {
    if (table_)
        std::erase(table_->fields_, this);
}

const QString& TField::FieldName() const {
    return fieldName_;
}
TFieldType TField::DataType() const {
    return type_;
}
int TField::Size() const {
    return size_;
}
TTable* TField::DataSet() const {
    return table_;
}

QVariant TField::Raw() const {
    return table_ ? table_->FieldValue(this) : QVariant();
}

void TField::Write(const QVariant& stored) {
    // A field that has outlived its table reads as null but refuses to be written.
    if (!table_)
        throw EDatabaseError(DataMessages::NotEditing());
    table_->SetFieldValue(this, stored);
}

// Takes the stored value as a parameter, so that TTable::ValueAt can use it for rows other than
// the current one.
QVariant TField::Typed(const QVariant& stored) const {
    if (stored.isNull())
        return {};
    switch (type_) {
    case TFieldType::ftString:
        return stored.toString();
    case TFieldType::ftFloat:
        return stored.toDouble();
    case TFieldType::ftInteger: {
        // More than 32 bits, as another program may store, stays whole.
        const qint64 value = stored.toLongLong();
        // 5 comes back as a qint32, 3000000000 as a qint64.
        return InIntegerRange(double(value)) ? QVariant(qint32(value)) : QVariant(value);
    }
    case TFieldType::ftBoolean:
        return stored.toLongLong() != 0;
    }
    return {};
}

// The stored form of a text, or a null for an empty one; raises EConvertError.
QVariant TField::FromString(const QString& text) const {
    if (text.isEmpty())
        return {};
    switch (type_) {
    case TFieldType::ftString: {
        // The size counts UTF-16 units, and 0 means no limit. A cut through a surrogate pair drops
        // its first half too: with size 3, two letters and an emoji keep just the letters.
        QString kept = size_ > 0 ? text.left(size_) : text;
        if (!kept.isEmpty() && kept.back().isHighSurrogate())
            kept.chop(1);
        return kept;
    }
    case TFieldType::ftFloat: {
        double value = 0;
        if (!ParseFloat(text, &value))
            throw EConvertError(
                QStringLiteral("'%1' is not a valid floating point value").arg(text));
        return value;
    }
    case TFieldType::ftInteger: {
        bool ok = false;
        // A fraction is refused here, so the text "2.5" raises, while setAsFloat(2.5) rounds.
        const qint32 value = text.trimmed().toInt(&ok);
        if (!ok)
            throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
        return qint64{value};
    }
    case TFieldType::ftBoolean:
        if (text.compare(TrueText(), Qt::CaseInsensitive) == 0)
            return qint64{1};
        if (text.compare(FalseText(), Qt::CaseInsensitive) == 0)
            return qint64{0};
        throw EConvertError(QStringLiteral("'%1' is not a valid boolean value").arg(text));
    }
    return {};
}

bool TField::IsNull() const {
    return Raw().isNull();
}

QVariant TField::Value() const {
    return Typed(Raw());
}

void TField::setValue(const QVariant& value) {
    if (value.isNull()) {
        Clear();
        return;
    }
    // Text takes the parsing path for every kind, so "abc" raises EConvertError on a number field
    // instead of turning into 0.
    if (value.typeId() == QMetaType::QString) {
        setAsString(value.toString());
        return;
    }
    switch (type_) {
    case TFieldType::ftString:
        setAsString(value.toString());
        break;
    case TFieldType::ftFloat:
        setAsFloat(value.toDouble());
        break;
    case TFieldType::ftInteger:
        setAsInteger(value.toInt());
        break;
    case TFieldType::ftBoolean:
        setAsBoolean(value.toBool());
        break;
    }
}

void TField::Clear() {
    Write(QVariant());
}

QString TField::AsString() const {
    const QVariant stored = Raw();
    if (stored.isNull())
        return {};
    switch (type_) {
    case TFieldType::ftString:
        return stored.toString();
    case TFieldType::ftFloat:
        return FloatText(stored.toDouble());
    case TFieldType::ftInteger:
        // Shown whole even beyond 32 bits: 3000000000 appears in full here, while AsInteger gives
        // 0 for it.
        return QString::number(stored.toLongLong());
    case TFieldType::ftBoolean:
        return stored.toLongLong() != 0 ? TrueText() : FalseText();
    }
    return {};
}

void TField::setAsString(const QString& value) {
    Write(FromString(value));
}

double TField::AsFloat() const {
    const QVariant stored = Raw();
    if (stored.isNull())
        return 0;
    if (type_ == TFieldType::ftString) {
        double value = 0;
        // Text that is no number reads as 0; only the setters raise.
        return ParseFloat(stored.toString(), &value) ? value : 0;
    }
    return stored.toDouble();
}

void TField::setAsFloat(double value) {
    switch (type_) {
    case TFieldType::ftString:
        // FromString cuts the text to the field's size without rounding: 123.456 in a field of
        // size 5 is kept as 123.4.
        Write(FromString(FloatText(value)));
        break;
    case TFieldType::ftFloat:
        Write(value);
        break;
    case TFieldType::ftInteger:
        // Tested before rounding, since qRound yields an int: 2.5 is stored as 3, 3000000000
        // raises.
        if (!InIntegerRange(value))
            throw EConvertError(
                QStringLiteral("%1 is not a valid integer value").arg(FloatText(value)));
        Write(qint64{qRound(value)});
        break;
    case TFieldType::ftBoolean:
        Write(qint64{value != 0 ? 1 : 0});
        break;
    }
}

qint32 TField::AsInteger() const {
    const QVariant stored = Raw();
    if (stored.isNull())
        return 0;
    switch (type_) {
    case TFieldType::ftString:
        // Whole numbers only: "2.5" gives 0 here, though AsFloat may read it as a number.
        return stored.toString().trimmed().toInt();
    case TFieldType::ftFloat: {
        const double value = stored.toDouble();
        return InIntegerRange(value) ? qRound(value) : 0;
    }
    case TFieldType::ftInteger: {
        // More than 32 bits, as another program may store, reads as 0 like a float beyond them.
        const qint64 value = stored.toLongLong();
        return InIntegerRange(double(value)) ? qint32(value) : 0;
    }
    case TFieldType::ftBoolean:
        return qint32(stored.toLongLong());
    }
    return 0;
}

void TField::setAsInteger(qint32 value) {
    // Every 32-bit integer is exact as a double, so the numeric kinds share the float setter.
    if (type_ == TFieldType::ftString)
        Write(FromString(QString::number(value)));
    else
        setAsFloat(value);
}

bool TField::AsBoolean() const {
    const QVariant stored = Raw();
    if (stored.isNull())
        return false;
    // Only the word True counts, in upper or lower case; "1" reads as false.
    if (type_ == TFieldType::ftString)
        return stored.toString().compare(TrueText(), Qt::CaseInsensitive) == 0;
    return stored.toDouble() != 0;
}

void TField::setAsBoolean(bool value) {
    // The stored types match those FromString gives: a double for a float field, a qint64 for an
    // integer or boolean one.
    if (type_ == TFieldType::ftString)
        Write(value ? TrueText() : FalseText());
    else if (type_ == TFieldType::ftFloat)
        Write(value ? 1.0 : 0.0);
    else
        Write(qint64{value ? 1 : 0});
}
