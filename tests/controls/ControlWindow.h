#pragma once

#include <QLineEdit>
#include <QWidget>

// A window holding the control under test and, after it in the tab order, an ordinary edit
// box that the focus can leave for.
class ControlWindow : public QWidget {
public:
    explicit ControlWindow(QWidget* control);

    // Shows the window and waits until it is active.
    [[nodiscard]] bool ShowActive();

    QLineEdit* const Other;
};
