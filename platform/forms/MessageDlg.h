#pragma once

#include <QFlags>
#include <QString>

enum class TMsgDlgType { mtInformation, mtError, mtConfirmation };

enum class TMsgDlgBtn { mbYes = 0x1, mbNo = 0x2, mbOK = 0x4 };
Q_DECLARE_FLAGS(TMsgDlgButtons, TMsgDlgBtn)
Q_DECLARE_OPERATORS_FOR_FLAGS(TMsgDlgButtons)

// Modal results.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// A modal box centred on the screen: caption and icon from the type, the buttons in the order
// Yes, No, OK. Enter gives OK when present, else Yes; Esc gives No when present, else OK; Y and
// N, alone or with Alt, give Yes and No; the close box gives mrCancel. The text is shown as plain
// text. There is no help file, so the help context is not consulted.
int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext);
