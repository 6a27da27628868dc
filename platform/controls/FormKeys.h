#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Routes a window's keys to its buttons the way a form does: Esc without modifiers clicks the
// cancel button while it is enabled, from any control; Alt+letter of an enabled button is served
// before the menu bar's letter (Qt would otherwise see two shortcuts for one key and fire none).
class FormKeys : public QObject {
    Q_OBJECT
public:
    FormKeys(QWidget* window, QAbstractButton* cancelButton, QList<QAbstractButton*> buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* buttonFor(int key, Qt::KeyboardModifiers modifiers) const;

    QWidget* window_;
    QPointer<QAbstractButton> cancelButton_;
    QList<QPointer<QAbstractButton>> buttons_;
};
