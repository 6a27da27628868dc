#pragma once

#include <QString>
#include <QtGlobal>

// Stops the test program when a fixture, or a step a test stands on, cannot be done: QVERIFY in
// a constructor or a void helper records the failure but lets the test run on half a fixture.
inline void Require(bool ok, const QString& what) {
    if (!ok)
        qFatal("cannot go on: %s", qPrintable(what));
}
