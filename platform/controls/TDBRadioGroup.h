#pragma once

#include "TFieldControlLink.h"

#include <QGroupBox>
#include <QStringList>
#include <vector>

class TDataSource;
class TDBRadioGroupButton;

// A group of choices for one field: the item whose value equals the field's text is selected,
// none when no value matches (a null field). A click on an item (also the selected one), Space
// and Backspace begin an edit of the record; the chosen item's value goes into the field when
// the focus leaves the group and when the record is posted. Without a data source nothing can
// be chosen. The group is one tab stop: the selected item, else the first.
class TDBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TDBRadioGroup(QWidget* parent = nullptr);

    void setDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    void setDataField(const QString& name);
    const QString& DataField() const;

    const QStringList& Items() const;
    void setItems(const QStringList& items);
    // The field texts of the items, in the items' order; an item without one stands for its own
    // caption.
    const QStringList& Values() const;
    void setValues(const QStringList& values);
    int Columns() const;
    void setColumns(int columns);

    int ItemIndex() const; // -1: none selected

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void arrangeButtons();
    void showField();
    void choose(int index);
    void select(int index);
    void moveToNeighbour(int step);
    QString valueOf(int index) const;

    TFieldControlLink link_;
    QStringList items_;
    QStringList values_;
    int columns_ = 1;
    std::vector<TDBRadioGroupButton*> buttons_;
    int itemIndex_ = -1;
};
