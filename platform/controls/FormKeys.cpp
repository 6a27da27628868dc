/*
 * Filters the whole application's events to turn Alt+letter into a click on the matching button of
 * one window. A key passes through twice: accepting its ShortcutOverride makes Qt deliver it as a
 * KeyPress, and that one clicks the button.
 */
#include "FormKeys.h"

#include "forms/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>

FormKeys::FormKeys(QWidget* window, QList<QAbstractButton*> buttons)
    : QObject(window)
    , window_(window) {
    // Kept as QPointers, so a button deleted later reads as null and is skipped.
    for (QAbstractButton* button : buttons)
        buttons_.append(button);
    qApp->installEventFilter(this);
}

QAbstractButton* FormKeys::buttonFor(int key, Qt::KeyboardModifiers modifiers) const {
    // Requires Alt alone; Ctrl+Alt and Shift+Alt do not match.
    if (modifiers != Qt::AltModifier)
        return nullptr;
    for (const QPointer<QAbstractButton>& button : buttons_) {
        // The letter is read from the current caption, so "&Help" answers to Alt+H. With duplicate
        // letters the first usable button in the list wins.
        if (button && button->isEnabled() && button->isVisible() &&
            QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::ALT | Qt::Key(key)))
            return button.data();
    }
    return nullptr;
}

bool FormKeys::eventFilter(QObject* watched, QEvent* event) {
    bool handled = false;
    Guard([&] {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return;
        auto* widget = qobject_cast<QWidget*>(watched);
        // Keys for other windows pass by, and so do all keys while a modal dialog is open.
        if (!widget || widget->window() != window_ || QApplication::activeModalWidget())
            return;
        const auto* key = static_cast<QKeyEvent*>(event);
        QAbstractButton* button = buttonFor(key->key(), key->modifiers());
        if (!button)
            return;
        handled = true;
        if (event->type() == QEvent::ShortcutOverride) {
            // Claim the key, so that it arrives as a key press instead of an ambiguous shortcut.
            event->accept();
            return;
        }
        button->animateClick();
    });
    return handled;
}
