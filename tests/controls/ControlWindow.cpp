/*
 * Stacks a control above an edit box in a layout, which makes the window the parent of both.
 */
#include "ControlWindow.h"

#include <QTest>
#include <QVBoxLayout>

ControlWindow::ControlWindow(QWidget* control)
    : Other(new QLineEdit) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(control);
    layout->addWidget(Other);
    resize(360, 360);
}

bool ControlWindow::ShowActive() {
    show();
    activateWindow();
    return QTest::qWaitForWindowActive(this);
}
