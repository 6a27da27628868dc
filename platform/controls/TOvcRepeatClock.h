#pragma once

#include <QObject>
#include <QTimer>

// The source of a spinner's repeat ticks. Tests put a clock of their own in its place.
class TOvcRepeatClock : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // One Tick after msec milliseconds (0: as soon as the event loop is free); replaces a tick
    // still due.
    virtual void Start(int msec) = 0;
    virtual void Stop() = 0;

signals:
    void Tick();
};

// The clock of the running program.
class TOvcTimerClock : public TOvcRepeatClock {
    Q_OBJECT
public:
    explicit TOvcTimerClock(QObject* parent = nullptr);

    void Start(int msec) override;
    void Stop() override;

private:
    QTimer timer_;
};
