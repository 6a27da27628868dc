#pragma once

#include <QString>
#include <QVariant>

class TTable;

enum class TFieldType { ftString, ftFloat, ftInteger, ftBoolean };

// One column of a table's current record. Declaring a field on a table makes it persistent:
// opening the table then checks that the stored table has a column of that name and kind.
// Getters on a null value (or with no current record) give "", 0 or false; setters need the
// table in edit or insert state.
class TField {
public:
    TField(TTable* table, QString fieldName, TFieldType type, int size = 0);
    virtual ~TField();
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const;
    TFieldType DataType() const;
    int Size() const;
    TTable* DataSet() const;

    bool IsNull() const;
    QVariant Value() const;
    void setValue(const QVariant& value);
    void Clear();

    QString AsString() const;
    void setAsString(const QString& value);
    double AsFloat() const;
    void setAsFloat(double value);
    qint32 AsInteger() const;
    void setAsInteger(qint32 value);
    bool AsBoolean() const;
    void setAsBoolean(bool value);

private:
    friend class TTable;
    // The stored form of the current record's value, and writing one through the table.
    QVariant Raw() const;
    void Write(const QVariant& stored);
    QVariant Typed(const QVariant& stored) const;
    QVariant FromString(const QString& text) const;

    TTable* table_;
    QString fieldName_;
    TFieldType type_;
    int size_;
    int column_ = -1; // the table's column while the table is open
};

class TStringField : public TField {
public:
    TStringField(TTable* table, QString fieldName, int size)
        : TField(table, std::move(fieldName), TFieldType::ftString, size) {}
};

class TFloatField : public TField {
public:
    TFloatField(TTable* table, QString fieldName)
        : TField(table, std::move(fieldName), TFieldType::ftFloat) {}
};

class TIntegerField : public TField {
public:
    TIntegerField(TTable* table, QString fieldName)
        : TField(table, std::move(fieldName), TFieldType::ftInteger) {}
};

class TBooleanField : public TField {
public:
    TBooleanField(TTable* table, QString fieldName)
        : TField(table, std::move(fieldName), TFieldType::ftBoolean) {}
};
