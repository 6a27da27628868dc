#pragma once

#include <QPointer>
#include <QWidget>

class TOvcNumericField;
class TOvcRepeatClock;

// Spin buttons for a numeric field: the upper half steps up, the lower half down. A click first
// brings the focus to the field; held down, the steps repeat faster and faster.
class TOvcSpinner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double Delta READ Delta WRITE setDelta)
    Q_PROPERTY(bool WrapMode READ WrapMode WRITE setWrapMode)
    Q_PROPERTY(bool AutoRepeat READ AutoRepeat WRITE setAutoRepeat)
    Q_PROPERTY(int Acceleration READ Acceleration WRITE setAcceleration)
public:
    explicit TOvcSpinner(QWidget* parent = nullptr);

    TOvcNumericField* FocusedControl() const { return field_; }
    void setFocusedControl(TOvcNumericField* field);
    double Delta() const { return delta_; }
    void setDelta(double delta);
    bool WrapMode() const { return wrapMode_; }
    void setWrapMode(bool on);
    bool AutoRepeat() const { return autoRepeat_; }
    void setAutoRepeat(bool on);
    // Each repeat waits Acceleration x 10 ms less than the one before, from 500 ms down to 0.
    int Acceleration() const { return acceleration_; }
    void setAcceleration(int acceleration);
    // Takes the clock over; the spinner starts with a timer of its own.
    void setRepeatClock(TOvcRepeatClock* clock);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    enum class Half { None, Up, Down };

    Half HalfAt(const QPoint& position) const;
    QRect HalfRect(Half half) const;
    void Press(Half half);
    void Release();
    void StepOnce();
    void Repeat();

    QPointer<TOvcNumericField> field_;
    double delta_ = 1.0;
    bool wrapMode_ = true;
    bool autoRepeat_ = true;
    int acceleration_ = 5;
    TOvcRepeatClock* clock_ = nullptr;
    Half pressed_ = Half::None;
    bool pointerOnPressed_ = false;
    int wait_ = 0;
};
