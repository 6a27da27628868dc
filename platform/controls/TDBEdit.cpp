/*
 * Ties a line edit to one field through link_, whose callbacks load the field into the box and
 * write the text back. Keys that may change the text first ask link_.BeginEdit; once the text has
 * changed, link_.Modified reports it. Leaving the box calls link_.UpdateRecord. Changes that
 * bypass the key handler are caught afterwards through textEdited.
 */
#include "TDBEdit.h"

#include "AcceleratorKey.h"
#include "data/TField.h"
#include "forms/Guard.h"

#include <QKeyEvent>

namespace {

// Keys that could change the text, also where they change nothing (Delete at the end).
bool CouldChangeText(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete)
        return true;
    if (event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut))
        return true;
    // Ctrl, Alt or Meta with a letter counts as a command here; if it does change the text,
    // textEditedByUser still begins the edit.
    const bool command =
        event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return !command && !event.text().isEmpty() && event.text().front().isPrint();
}

} // namespace

TDBEdit::TDBEdit(QWidget* parent)
    : QLineEdit(parent) {
    link_.onActiveChanged = [this] {
        if (const TField* field = link_.Field();
            field != nullptr && field->DataType() == TFieldType::ftString && field->Size() > 0)
            setMaxLength(field->Size());
    };
    link_.onShowField = [this] { showField(); };
    link_.onUpdateData = [this] { link_.Field()->setAsString(text()); };
    // Paste and cut from the context menu, drops and input methods arrive here only.
    connect(this, &QLineEdit::textEdited, this, Guarded([this] { textEditedByUser(); }));
}

void TDBEdit::setDataSource(TDataSource* source) {
    link_.setDataSource(source);
}

TDataSource* TDBEdit::DataSource() const {
    return link_.DataSource();
}

void TDBEdit::setDataField(const QString& name) {
    link_.setFieldName(name);
}

const QString& TDBEdit::DataField() const {
    return link_.FieldName();
}

void TDBEdit::enterText(const QString& text) {
    if (text == this->text())
        return;
    // setText does not emit textEdited, so the change is reported by hand.
    QLineEdit::setText(text);
    link_.Modified();
}

void TDBEdit::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        if (IsAcceleratorKey(*event)) {
            event->ignore();
            return;
        }
        if (CouldChangeText(*event) && !link_.BeginEdit())
            return;
        QLineEdit::keyPressEvent(event);
    });
}

void TDBEdit::focusOutEvent(QFocusEvent* event) {
    Guard([&] {
        QLineEdit::focusOutEvent(event);
        // A context menu or another program taking the focus does not leave the box.
        if (event->reason() != Qt::PopupFocusReason &&
            event->reason() != Qt::ActiveWindowFocusReason)
            link_.UpdateRecord();
    });
}

void TDBEdit::showField() {
    const QString value = link_.Field() != nullptr ? link_.Field()->AsString() : QString();
    // Setting an equal text would still move the cursor and drop the undo history.
    if (value != text())
        QLineEdit::setText(value);
}

void TDBEdit::textEditedByUser() {
    if (!link_.Editing()) {
        // The text has already changed here, and beginning the edit may show the field again, so
        // text and cursor are kept first and put back afterwards. When the edit is refused, the
        // field's value replaces what was typed.
        const QString typed = text();
        const int cursor = cursorPosition();
        if (!link_.BeginEdit()) {
            showField();
            return;
        }
        QLineEdit::setText(typed);
        setCursorPosition(cursor);
    }
    link_.Modified();
}
