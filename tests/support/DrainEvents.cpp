/*
 * Alternates delivery of posted events with event loop passes until a pass finds nothing to
 * process.
 */
#include "support/DrainEvents.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

void DrainEvents() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    do {
        QCoreApplication::sendPostedEvents();
        // Sent explicitly because processEvents() called outside a running loop can leave deferred
        // deletions pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (dispatcher->processEvents(QEventLoop::AllEvents));
}
