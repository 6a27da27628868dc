/*
 * Runs a TMessageForm modally and hands its modal result back to the caller.
 */
#include "forms/MessageDlg.h"

#include "forms/MessageForm.h"

int MessageDlg(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons,
               int /*helpContext*/) {
    TMessageForm box(message, type, buttons);
    return box.exec();
}
