#pragma once

#include <QKeyEvent>

// Alt with a character is a window's accelerator and is never typed into a control, also when
// no button or menu takes it. Ctrl+Alt is left alone: AltGr arrives that way on some systems.
inline bool IsAcceleratorKey(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return modifiers.testFlag(Qt::AltModifier) && !modifiers.testFlag(Qt::ControlModifier) &&
           !event.text().isEmpty() && event.text().front().isPrint();
}
