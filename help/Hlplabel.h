#pragma once

#include "DialogForm.h"

#include <array>
#include <memory>
#include <utility>

class QRadioButton;
class TOvcController;

namespace Ui {
class TFrmHelp;
}

// The help window: ten topic buttons down the left choose the page of a notebook whose tabs are
// hidden; the last page converts centimeters to inches.
class TFrmHelp : public DialogForm {
    Q_OBJECT
public:
    explicit TFrmHelp(QWidget* owner);
    ~TFrmHelp() override;

    void FormCreate(QObject* sender);
    void RadioButton1Click(QObject* sender);
    void OvcNumericField1Change(QObject* sender);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Each topic button with the page it selects.
    std::array<std::pair<QRadioButton*, int>, 10> Topics() const;
    // The arrow keys step from a topic button through the window's own controls in tab order.
    void StepFromTopic(QWidget* topic, bool forward);

    std::unique_ptr<Ui::TFrmHelp> ui;
    TOvcController* OvcController1;
};
