#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QAbstractButton;
class QWidget;

// Serves Alt+letter of a window's enabled buttons before the menu bar's letter: Qt would
// otherwise see two shortcuts for one key and fire neither.
class FormKeys : public QObject {
    Q_OBJECT
public:
    FormKeys(QWidget* window, QList<QAbstractButton*> buttons);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAbstractButton* buttonFor(int key, Qt::KeyboardModifiers modifiers) const;

    QWidget* window_;
    QList<QPointer<QAbstractButton>> buttons_;
};
