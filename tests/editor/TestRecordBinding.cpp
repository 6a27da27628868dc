#include "MainWindowFixture.h"

#include "LabelRecord.h"
#include "controls/TDBEdit.h"
#include "controls/TDBRadioGroup.h"
#include "controls/TOvcDbNumericField.h"

#include <QMap>

// The entry controls of the main window's form name the label record's columns as the record
// defines them, one control for each column, each number field with its column's range.
class TestRecordBinding : public QObject {
    Q_OBJECT

private slots:
    void eachColumnHasOneControl();
    void numberFieldsTakeTheirColumnsRange();

private:
    // The controls of the form by the column each one is bound to.
    static QMultiMap<QString, QWidget*> BoundControls(const TFrmLabelm& window);
};

QMultiMap<QString, QWidget*> TestRecordBinding::BoundControls(const TFrmLabelm& window) {
    QMultiMap<QString, QWidget*> bound;
    for (auto* edit : window.findChildren<TDBEdit*>())
        bound.insert(edit->DataField(), edit);
    for (auto* group : window.findChildren<TDBRadioGroup*>())
        bound.insert(group->DataField(), group);
    for (auto* field : window.findChildren<TOvcDbNumericField*>())
        bound.insert(field->DataField(), field);
    return bound;
}

void TestRecordBinding::eachColumnHasOneControl() {
    LabelTableFixture table;
    table.createTable();
    const TFrmLabelm window;
    QStringList columns;
    for (const LabelRecord::Column* column : LabelRecord::Columns)
        columns.append(column->Name());
    columns.sort();
    QCOMPARE(BoundControls(window).keys(), columns);
}

void TestRecordBinding::numberFieldsTakeTheirColumnsRange() {
    LabelTableFixture table;
    table.createTable();
    const TFrmLabelm window;
    const QMultiMap<QString, QWidget*> bound = BoundControls(window);
    for (const LabelRecord::Column* column : LabelRecord::Columns) {
        if (column->type != TFieldType::ftFloat && column->type != TFieldType::ftInteger)
            continue;
        const auto* field = qobject_cast<TOvcDbNumericField*>(bound.value(column->Name()));
        QVERIFY2(field, column->name);
        QCOMPARE(field->RangeLow(), column->low);
        QCOMPARE(field->RangeHigh(), column->high);
        QCOMPARE(field->DataType() == TOvcNumericDataType::nftLongInt,
                 column->type == TFieldType::ftInteger);
    }
}

QTEST_MAIN(TestRecordBinding)
#include "TestRecordBinding.moc"
