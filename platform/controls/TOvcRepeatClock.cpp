/*
 * Turns a single-shot precise QTimer into Tick signals, so repeating depends on Start being called
 * after each one.
 */
#include "TOvcRepeatClock.h"

TOvcTimerClock::TOvcTimerClock(QObject* parent)
    : TOvcRepeatClock(parent) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TOvcRepeatClock::Tick);
}

void TOvcTimerClock::Start(int msec) {
    timer_.start(msec);
}

void TOvcTimerClock::Stop() {
    timer_.stop();
}
