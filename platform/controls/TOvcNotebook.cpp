#include "TOvcNotebook.h"

#include "TOvcController.h"
#include "forms/Guard.h"
#include "runtime/Exceptions.h"

#include <QKeyEvent>

TOvcNotebook::TOvcNotebook(QWidget* parent)
    : QStackedWidget(parent) {
    setFrameStyle(QFrame::NoFrame);
    // Only its tabs would take the focus by a click, and they are hidden: a click on a page
    // leaves the focus where it is.
    setFocusPolicy(Qt::TabFocus);
}

void TOvcNotebook::setPageIndex(int index) {
    if (index < 0 || index >= count())
        throw Exception(QStringLiteral("Page index %1 is out of range").arg(index));
    setCurrentIndex(index);
}

void TOvcNotebook::setController(TOvcController* controller) {
    controller_ = controller;
}

void TOvcNotebook::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        // Keys that the controls of a page pass on are not the notebook's.
        const TOvcCommand command = !hasFocus() || count() == 0
                                        ? TOvcCommand::ccNone
                                        : TOvcController::TranslateFor(controller_, *event);
        switch (command) {
        case TOvcCommand::ccDown:
            setPageIndex((PageIndex() + 1) % count());
            break;
        case TOvcCommand::ccUp:
            setPageIndex((PageIndex() + count() - 1) % count());
            break;
        case TOvcCommand::ccHome:
            setPageIndex(0);
            break;
        case TOvcCommand::ccEnd:
            setPageIndex(count() - 1);
            break;
        default:
            QStackedWidget::keyPressEvent(event);
            break;
        }
    });
}
