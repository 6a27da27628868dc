#pragma once

#include <QRadioButton>

// One item of a data-aware radio group. It never checks itself: a click or Space only reports
// the choice (clicked), and the group decides. Arrow keys go to the group.
class TDBRadioGroupButton : public QRadioButton {
    Q_OBJECT
public:
    TDBRadioGroupButton(const QString& text, QWidget* parent);

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;
};
