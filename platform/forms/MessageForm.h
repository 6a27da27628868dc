#pragma once

#include "forms/MessageDlg.h"

#include <QDialog>

class QBoxLayout;
class QKeyEvent;
class QPushButton;

// The modal message box behind MessageDlg and the application's error box: caption and icon
// from the type, the buttons Yes, No, OK in that order, centred on the screen. Enter clicks the
// focused button (at first OK when present, else Yes); Esc clicks No when present, else OK; the
// close box ends the box with mrCancel. The accelerator letter of Yes or No, typed alone,
// clicks its button as Alt with the letter does.
class TMessageForm : public QDialog {
    Q_OBJECT

public:
    TMessageForm(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons);

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QPushButton* AddButton(QBoxLayout* row, const QString& name, const QString& caption,
                           int modalResult);

    QPushButton* ButtonForLetter(const QKeyEvent& event) const;

    QPushButton* cancelButton_ = nullptr;
};
