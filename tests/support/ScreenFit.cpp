/*
 * Checks a shown box from the whole window inwards and returns the first fault as a sentence with
 * the measured numbers, so later faults stay unreported until earlier ones are gone.
 */
#include "support/ScreenFit.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

namespace {

QString RectText(const QRect& rect) {
    return QStringLiteral("%1x%2 at (%3, %4)")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x())
        .arg(rect.y());
}

} // namespace

QString ScreenFitFault(QWidget* box) {
    const QRect screen = box->screen()->availableGeometry();
    const QRect frame = box->frameGeometry();
    if (!screen.contains(frame))
        return QStringLiteral("the box %1 leaves the screen %2")
            .arg(RectText(frame), RectText(screen));
    // The offsets on both axes are added: 1 px across and 1 px down passes, 2 px and 1 px fails.
    if ((frame.center() - screen.center()).manhattanLength() > 2)
        return QStringLiteral("the box %1 is not centred").arg(RectText(frame));
    for (const QPushButton* button : box->findChildren<QPushButton*>()) {
        // A button's own position is relative to its parent, so it is mapped to global
        // coordinates, which the screen rectangle uses.
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        if (!button->isVisible() || !screen.contains(place))
            return QStringLiteral("the button %1 is out of reach at %2")
                .arg(button->text(), RectText(place));
    }
    for (const QLabel* label : box->findChildren<QLabel*>()) {
        if (label->minimumSizeHint().width() > label->width())
            return QStringLiteral("the text of %1 needs %2 px of its %3")
                .arg(label->objectName())
                .arg(label->minimumSizeHint().width())
                .arg(label->width());
    }
    return {};
}
