/*
 * Turns mouse presses on two halves into steps of a numeric field, repeated while the button stays
 * down. Press focuses the field, makes the first step and starts the clock; each Tick then runs
 * Repeat, which steps again and restarts the clock. pressed_ holds the run together: Release
 * clears it, and since a step can itself lead to a release, the code tests it again after
 * stepping. pointerOnPressed_ only pauses the steps while the pointer is elsewhere.
 */
#include "TOvcSpinner.h"

#include "TOvcNumericField.h"
#include "TOvcRepeatClock.h"
#include "forms/Guard.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScopeGuard>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace {

constexpr int kFirstWait = 500;
constexpr int kMsecPerAcceleration = 10;

} // namespace

TOvcSpinner::TOvcSpinner(QWidget* parent)
    : QWidget(parent) {
    // Keeps a click from giving the focus to the spinner itself; Press hands it to the field.
    setFocusPolicy(Qt::NoFocus);
    setRepeatClock(new TOvcTimerClock);
}

void TOvcSpinner::setFocusedControl(TOvcNumericField* field) {
    field_ = field;
}

void TOvcSpinner::setDelta(double delta) {
    delta_ = delta;
}

void TOvcSpinner::setWrapMode(bool on) {
    wrapMode_ = on;
}

void TOvcSpinner::setAutoRepeat(bool on) {
    autoRepeat_ = on;
}

void TOvcSpinner::setAcceleration(int acceleration) {
    acceleration_ = acceleration;
}

void TOvcSpinner::setRepeatClock(TOvcRepeatClock* clock) {
    // Deleting the old clock also ends its connection, so it can no longer drive Repeat. The
    // spinner owns the new one as its child.
    delete clock_;
    clock_ = clock;
    clock_->setParent(this);
    connect(clock_, &TOvcRepeatClock::Tick, this, Guarded([this] { Repeat(); }));
}

QSize TOvcSpinner::sizeHint() const {
    return {16, 22};
}

TOvcSpinner::Half TOvcSpinner::HalfAt(const QPoint& position) const {
    if (!rect().contains(position))
        return Half::None;
    return position.y() < height() / 2 ? Half::Up : Half::Down;
}

QRect TOvcSpinner::HalfRect(Half half) const {
    // Splits as HalfAt does: a height of 23 gives rows 0 to 10 to Up and 11 to 22 to Down.
    const int middle = height() / 2;
    return half == Half::Up ? QRect(0, 0, width(), middle)
                            : QRect(0, middle, width(), height() - middle);
}

void TOvcSpinner::paintEvent(QPaintEvent*) {
    Guard([&] {
        QPainter painter(this);
        for (const Half half : {Half::Up, Half::Down}) {
            QStyleOptionButton button;
            button.initFrom(this);
            button.rect = HalfRect(half);
            button.state |=
                pressed_ == half && pointerOnPressed_ ? QStyle::State_Sunken : QStyle::State_Raised;
            style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
            QStyleOption arrow(button);
            arrow.rect = button.rect.adjusted(3, 2, -3, -2);
            style()->drawPrimitive(half == Half::Up ? QStyle::PE_IndicatorArrowUp
                                                    : QStyle::PE_IndicatorArrowDown,
                                   &arrow, &painter, this);
        }
    });
}

void TOvcSpinner::mousePressEvent(QMouseEvent* event) {
    Guard([&] {
        if (event->button() == Qt::LeftButton)
            Press(HalfAt(event->position().toPoint()));
    });
}

void TOvcSpinner::mouseMoveEvent(QMouseEvent* event) {
    Guard([&] {
        const bool on = pressed_ != Half::None && HalfAt(event->position().toPoint()) == pressed_;
        if (on != pointerOnPressed_) {
            pointerOnPressed_ = on;
            update();
        }
    });
}

void TOvcSpinner::mouseReleaseEvent(QMouseEvent* event) {
    Guard([&] {
        if (event->button() == Qt::LeftButton)
            Release();
    });
}

void TOvcSpinner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    Guard([&] {
        // A box that takes the mouse away would keep the release from reaching the spinner.
        if (event->type() == QEvent::ActivationChange && !isActiveWindow())
            Release();
    });
}

void TOvcSpinner::Press(Half half) {
    if (half == Half::None || !field_)
        return;
    if (!field_->hasFocus())
        field_->setFocus(Qt::MouseFocusReason);
    // Moving the focus can fail or be refused; the press then ends with no step and no half drawn
    // sunken.
    if (!field_->hasFocus() || TOvcNumericField::FocusRefused())
        return;
    // Set before the step, which takes its direction from it and may clear it through Release.
    pressed_ = half;
    pointerOnPressed_ = true;
    update();
    StepOnce();
    if (autoRepeat_ && pressed_ != Half::None) {
        wait_ = kFirstWait;
        clock_->Start(wait_);
    }
}

void TOvcSpinner::Release() {
    if (pressed_ == Half::None)
        return;
    pressed_ = Half::None;
    clock_->Stop();
    update();
}

void TOvcSpinner::StepOnce() {
    if (!field_) {
        Release();
        return;
    }
    // A failing step ends the repeat before its error box shows.
    auto failed = qScopeGuard([this] { Release(); });
    field_->Step(pressed_ == Half::Up ? delta_ : -delta_, wrapMode_);
    failed.dismiss();
}

void TOvcSpinner::Repeat() {
    if (pressed_ == Half::None)
        return;
    // With the pointer off the half no step is made, but the wait goes on shrinking, so coming
    // back resumes at the faster pace.
    if (pointerOnPressed_)
        StepOnce();
    if (pressed_ == Half::None)
        return;
    // With acceleration_ at 5 the waits run 500, 450, 400 and so on, reaching 0 after the tenth
    // tick.
    wait_ = std::max(0, wait_ - acceleration_ * kMsecPerAcceleration);
    clock_->Start(wait_);
}
