#pragma once

#include "TOvcNumericField.h"
#include "data/TDataLink.h"
#include "data/TField.h"

#include <QString>

class TDataSource;

// A numeric entry field bound to a field of a table: it shows the current record's value,
// begins the edit at the first input and writes a value that passes its check back when the
// focus leaves it and when the record is posted.
class TOvcDbNumericField : public TOvcNumericField {
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE setDataField)
public:
    explicit TOvcDbNumericField(QWidget* parent = nullptr);

    TDataSource* DataSource() const { return link_.DataSource(); }
    void setDataSource(TDataSource* source);
    const QString& DataField() const { return link_.FieldName(); }
    void setDataField(const QString& name);
    // ftInteger makes the entry a 32-bit integer, any other type a real number.
    void setFieldType(TFieldType type);
    TField* Field() const { return link_.Field(); }

protected:
    bool BeginUserChange() override;
    void UserChanged() override;
    void CheckPassed(double value) override;

private:
    class Link : public TFieldDataLink {
    public:
        explicit Link(TOvcDbNumericField& owner)
            : owner_(owner) {}
        void ActiveChanged() override;
        void RecordChanged(TField* field) override;
        void UpdateData() override;

    private:
        TOvcDbNumericField& owner_;
    };

    void DisplayField();
    void WriteField();

    Link link_;
};
