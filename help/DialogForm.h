#pragma once

#include <QDialog>

class QKeyEvent;
class QShowEvent;

// A modal window of the help subsystem: a fixed dialog frame with the close box as its only
// title-bar button, centred on the screen when shown. It has no cancel button, so Esc does
// nothing, and a memo keeps Enter for itself even when it is read-only.
class DialogForm : public QDialog {
    Q_OBJECT
public:
    explicit DialogForm(QWidget* owner);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
};
