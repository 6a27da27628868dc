/*
 * Base for dialogs that changes two QDialog habits: which keys reach the default handling, and
 * where the window appears.
 */
#include "DialogForm.h"

#include "forms/Guard.h"
#include "forms/ScreenCenter.h"

#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QShowEvent>

DialogForm::DialogForm(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {}

void DialogForm::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        // QDialog would reject the dialog on Esc, so the key stops here.
        if (event->matches(QKeySequence::Cancel))
            return;
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (enter && qobject_cast<QPlainTextEdit*>(focusWidget()))
            return;
        QDialog::keyPressEvent(event);
    });
}

void DialogForm::showEvent(QShowEvent* event) {
    Guard([&] {
        // Spontaneous show events come from the window system, for example on restoring a
        // minimised window, and must not move it.
        if (!event->spontaneous())
            MoveToScreenCenter(this);
        QDialog::showEvent(event);
    });
}
