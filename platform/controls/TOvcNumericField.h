#pragma once

#include "TOvcController.h"
#include "TOvcNumericPicture.h"

#include <QLineEdit>
#include <QPointer>
#include <QString>
#include <optional>

class CaretStyle;

enum class TOvcNumericDataType { nftLongInt, nftReal, nftDouble, nftExtended };

// A numeric entry field: a number typed into a picture mask, checked against a range when the
// focus leaves it for another control of the window.
class TOvcNumericField : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(QString PictureMask READ PictureMask WRITE setPictureMask)
    Q_PROPERTY(double RangeLow READ RangeLow WRITE setRangeLow)
    Q_PROPERTY(double RangeHigh READ RangeHigh WRITE setRangeHigh)
    Q_PROPERTY(bool SoftValidation READ SoftValidation WRITE setSoftValidation)
public:
    explicit TOvcNumericField(QWidget* parent = nullptr);

    const QString& PictureMask() const { return pictureMask_; }
    void setPictureMask(const QString& mask);
    double RangeLow() const { return rangeLow_; }
    void setRangeLow(double value);
    double RangeHigh() const { return rangeHigh_; }
    void setRangeHigh(double value);
    bool SoftValidation() const { return softValidation_; }
    void setSoftValidation(bool on);
    TOvcNumericDataType DataType() const { return dataType_; }
    void setDataType(TOvcNumericDataType type);
    TOvcController* Controller() const { return controller_; }
    void setController(TOvcController* controller);

    // The value the text holds: 0 when it is no number or lies outside the range. Reading
    // reports nothing and changes nothing.
    double AsFloat() const;
    qint32 AsInteger() const;
    // Shows a value of the program's: no OnChange.
    void setAsFloat(double value);

    // Insert mode, the start, or overwrite mode, toggled by the Insert key. In overwrite mode a
    // typed character takes the place of the digit after the caret, which is drawn as a block.
    bool InsertMode() const { return insertMode_; }

    // The error the text gives, or an empty text when it passes.
    QString ValidationError() const;
    // Painted in the error colours after a failed soft check, until the value passes.
    bool InErrorState() const { return errorState_; }

    // One spinner step as a change of the user's: wraps at the bounds, else adds delta and
    // clamps into the range, rounded to the picture's decimals. A text that is no number, or a
    // field that cannot take the change, steps nowhere.
    void Step(double delta, bool wrap);

    // True while a field that failed its check is taking the focus back.
    static bool FocusRefused();

signals:
    void OnChange(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

    // Asked before each change of the user's; false refuses it.
    virtual bool BeginUserChange() { return true; }
    // Runs after each change of the user's.
    virtual void UserChanged() {}
    // Runs when the focus has left with a value that passes.
    virtual void CheckPassed(double value);

    bool IsInteger() const;
    // True while the line edit is taking a change of its text; the text must not be set then.
    bool ChangingText() const { return changingText_; }
    // The number the text holds when it passes its check.
    std::optional<double> CheckedValue() const;
    // Shows a text of the program's.
    void ShowText(const QString& text);
    void ShowValue(double value);
    // Shows a whole number with every digit, which a double may not hold.
    void ShowInteger(qint64 value);
    void ReportError(const QString& message);
    void UpdateErrorState(bool failed);

private:
    class InputValidator;
    friend class InputValidator;

    void Reconfigure();
    void ToggleSign();
    void ToggleInsertMode();
    void TypeCharacter(QKeyEvent& event);
    void EditedByUser();
    bool LeavesForControlOfWindow(const QFocusEvent& event) const;
    void CheckOnExit();
    void RefuseFocusChange(const QString& message);

    static QPointer<TOvcNumericField> refusing_;

    QString pictureMask_;
    double rangeLow_;
    double rangeHigh_;
    bool softValidation_ = false;
    TOvcNumericDataType dataType_ = TOvcNumericDataType::nftLongInt;
    QPointer<TOvcController> controller_;
    TOvcNumericPicture picture_;
    QString acceptedText_;
    bool programSetting_ = false;
    bool changingText_ = false;
    bool errorState_ = false;
    bool insertMode_ = true;
    CaretStyle* caret_;
};
