#pragma once

#include "TFieldControlLink.h"

#include <QLineEdit>

class TDataSource;

// An edit box that shows one field of the current record and edits it. The first input that
// could change the text begins an edit of the record; the text goes into the field when the
// focus leaves the box after a change and when the record is posted.
class TDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBEdit(QWidget* parent = nullptr);

    void setDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    void setDataField(const QString& name);
    const QString& DataField() const;

    // Puts a text in the box as the user's input would: one that differs from the text shown
    // marks the record changed.
    void enterText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();
    void textEditedByUser();

    TFieldControlLink link_;
};
