/*
 * A radio button that leaves its checked state to program code and passes arrow keys on to its
 * parent.
 */
#include "TDBRadioGroupButton.h"

#include "forms/Guard.h"

#include <QKeyEvent>

TDBRadioGroupButton::TDBRadioGroupButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent) {
    // Auto-exclusion would let Qt uncheck sibling buttons by itself.
    setAutoExclusive(false);
}

// Qt calls this on a click before emitting clicked; doing nothing keeps the checked state
// unchanged.
void TDBRadioGroupButton::nextCheckState() {}

void TDBRadioGroupButton::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            event->ignore();
            break;
        default:
            QRadioButton::keyPressEvent(event);
        }
    });
}
