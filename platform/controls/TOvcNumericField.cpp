/*
 * Edits a number as text and checks it in two stages. While the user types, the validator tests
 * the text's shape and asks BeginUserChange; an accepted edit then reaches EditedByUser, which
 * emits OnChange. Values set by the program go through ShowText, which bypasses both. When the
 * focus moves to another control of the window, CheckOnExit judges number and range, and either
 * passes the value on, paints the error colours or takes the focus back. The static refusing_ is
 * shared by all fields and allows one such return at a time.
 */
#include "TOvcNumericField.h"

#include "AcceleratorKey.h"
#include "CaretStyle.h"
#include "TOvcController.h"
#include "forms/Guard.h"
#include "forms/MessageDlg.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPalette>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QValidator>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kNotValid = QStringLiteral("Value is not valid for this field type");
const QString kNotInRange = QStringLiteral("Value is not within required range");

// Keys that move about or only modify other keys; they never change a value.
bool IsNavigationKey(const QKeyEvent& event) {
    const int key = event.key();
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12)
        return true;
    switch (key) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    // Shift+Insert pastes and therefore counts as a change, unlike Insert without Shift.
    case Qt::Key_Insert:
        return !(event.modifiers() & Qt::ShiftModifier);
    default:
        return false;
    }
}

} // namespace

// Admits the shapes an entry may take while it is typed; the number and its range are judged
// when the focus leaves. A text that already holds more digits than the picture has places
// (a program's value such as 100.00) may be edited but not grow.
class TOvcNumericField::InputValidator : public QValidator {
public:
    explicit InputValidator(TOvcNumericField& field)
        : QValidator(&field)
        , field_(field) {}

    State validate(QString& input, int& position) const override {
        (void)position;
        // Texts set by the program and the text already accepted pass without beginning a user
        // change, so validating them starts no edit.
        if (field_.programSetting_ || input == field_.acceptedText_)
            return Acceptable;
        const TOvcNumericPicture& picture = field_.picture_;
        const TOvcNumericPicture::Entry entry = picture.Inspect(input);
        // With two integer places and 100 shown, the limit is max(2, 3) = 3 digits: 200 is
        // accepted and 1000 is refused.
        const TOvcNumericPicture::Entry before = picture.Inspect(field_.acceptedText_);
        if (!entry.wellFormed ||
            entry.integerDigits > std::max(picture.IntegerPlaces(), before.integerDigits) ||
            entry.decimalDigits > std::max(picture.Decimals(), before.decimalDigits))
            return Invalid;
        bool begun = false;
        // Tells overrides, through ChangingText(), that the text must not be set while
        // BeginUserChange runs. The rollback restores the flag on every way out.
        const QScopedValueRollback<bool> changing(field_.changingText_, true);
        Guard([&] { begun = field_.BeginUserChange(); });
        return begun ? Acceptable : Invalid;
    }

private:
    TOvcNumericField& field_;
};

// A QPointer clears itself when the field is destroyed, so a field deleted before its delayed
// refusal runs does not block later checks.
QPointer<TOvcNumericField> TOvcNumericField::refusing_;

TOvcNumericField::TOvcNumericField(QWidget* parent)
    : QLineEdit(parent)
    , pictureMask_(QStringLiteral("iiiiiiiiii"))
    , rangeLow_(std::numeric_limits<qint32>::min())
    , rangeHigh_(std::numeric_limits<qint32>::max())
    , picture_(pictureMask_, true)
    , caret_(new CaretStyle(*this)) {
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setValidator(new InputValidator(*this));
    // textChanged also follows program changes, which keeps acceptedText_ current; textEdited
    // comes from user edits alone, so program values emit no OnChange. Both are connected before
    // the first ShowValue so that acceptedText_ starts as the shown text.
    connect(this, &QLineEdit::textChanged, this, Guarded([this] { acceptedText_ = text(); }));
    connect(this, &QLineEdit::textEdited, this, Guarded([this] { EditedByUser(); }));
    ShowValue(0);
}

void TOvcNumericField::setPictureMask(const QString& mask) {
    pictureMask_ = mask;
    Reconfigure();
}

// Stores the bound without clamping or rechecking the text already shown; the next check uses it.
void TOvcNumericField::setRangeLow(double value) {
    rangeLow_ = value;
}

void TOvcNumericField::setRangeHigh(double value) {
    rangeHigh_ = value;
}

void TOvcNumericField::setSoftValidation(bool on) {
    softValidation_ = on;
}

void TOvcNumericField::setDataType(TOvcNumericDataType type) {
    dataType_ = type;
    Reconfigure();
}

void TOvcNumericField::setController(TOvcController* controller) {
    controller_ = controller;
}

bool TOvcNumericField::IsInteger() const {
    // Either condition is enough: a real data type with a mask that has no point still takes whole
    // numbers and the 32-bit limits.
    return dataType_ == TOvcNumericDataType::nftLongInt || !pictureMask_.contains(u'.');
}

void TOvcNumericField::Reconfigure() {
    // The old picture must read the text before it is replaced, because its suffix and decimals
    // gave the text its form. 12.34 becomes 12 under an integer picture, and a text that is no
    // number becomes 0.
    const double value = picture_.Parse(text()).value_or(0.0);
    picture_ = TOvcNumericPicture(pictureMask_, IsInteger());
    ShowValue(value);
}

std::optional<double> TOvcNumericField::CheckedValue() const {
    const std::optional<double> value = picture_.Parse(text());
    if (!value)
        return std::nullopt;
    if (IsInteger() && (*value < std::numeric_limits<qint32>::min() ||
                        *value > std::numeric_limits<qint32>::max()))
        return std::nullopt;
    // Value and bounds are compared as they would be displayed. With two decimals a high bound of
    // 0.125 counts as 0.13, so an entry of 0.13 passes. The value returned stays unrounded.
    const double shown = picture_.Round(*value);
    if (shown < picture_.Round(rangeLow_) || shown > picture_.Round(rangeHigh_))
        return std::nullopt;
    return value;
}

QString TOvcNumericField::ValidationError() const {
    // CheckedValue is empty for both kinds of failure, so parsing is tested first to choose the
    // right message.
    if (!picture_.Parse(text()))
        return kNotValid;
    if (!CheckedValue())
        return kNotInRange;
    return {};
}

double TOvcNumericField::AsFloat() const {
    return CheckedValue().value_or(0.0);
}

qint32 TOvcNumericField::AsInteger() const {
    return qint32(std::llround(AsFloat()));
}

void TOvcNumericField::setAsFloat(double value) {
    ShowValue(value);
}

void TOvcNumericField::ShowValue(double value) {
    ShowText(picture_.Format(value));
}

void TOvcNumericField::ShowInteger(qint64 value) {
    ShowText(picture_.FormatInteger(value));
}

void TOvcNumericField::ShowText(const QString& text) {
    // Setting an equal text would needlessly move the caret. The flag lets the validator admit
    // program values with more digits than the picture has places.
    if (text != this->text()) {
        programSetting_ = true;
        setText(text);
        programSetting_ = false;
    }
    // A program value can end the error state but does not start it.
    if (errorState_)
        UpdateErrorState(!CheckedValue());
}

void TOvcNumericField::UpdateErrorState(bool failed) {
    if (failed == errorState_)
        return;
    errorState_ = failed;
    if (!failed) {
        // An empty palette drops the field's own colours, so the inherited ones show again.
        setPalette(QPalette());
        return;
    }
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::red);
    colours.setColor(QPalette::Text, Qt::black);
    setPalette(colours);
}

void TOvcNumericField::EditedByUser() {
    // UserChanged runs before the signal, so OnChange handlers find a bound field already marked
    // as modified.
    UserChanged();
    if (errorState_)
        UpdateErrorState(!CheckedValue());
    emit OnChange(this);
}

void TOvcNumericField::Step(double delta, bool wrap) {
    if (!BeginUserChange())
        return;
    // Read after BeginUserChange, since beginning an edit may refresh the text.
    const std::optional<double> value = picture_.Parse(text());
    if (!value)
        return;
    // Wrapping starts at a bound, not on passing it: with a range of 0 to 10 and a step of 3, 8 is
    // clamped to 10, and the next step gives 0.
    const double shown = picture_.Round(*value);
    double next;
    if (wrap && delta < 0 && shown <= picture_.Round(rangeLow_))
        next = rangeHigh_;
    else if (wrap && delta > 0 && shown >= picture_.Round(rangeHigh_))
        next = rangeLow_;
    else
        next = std::min(std::max(*value + delta, rangeLow_), rangeHigh_);
    ShowValue(next);
    // ShowValue counts as a program change and raises no textEdited, so the step reports itself as
    // a user edit.
    EditedByUser();
}

void TOvcNumericField::ToggleSign() {
    // Like any typed character, the sign replaces a selection.
    if (hasSelectedText())
        del();
    // Deleting and inserting pass through the validator like typing. The caret keeps its place
    // among the digits: position 1 in 12 becomes position 2 in -12, and back.
    const int position = cursorPosition();
    if (text().startsWith(u'-')) {
        setSelection(0, 1);
        del();
        setCursorPosition(std::max(0, position - 1));
    } else {
        setCursorPosition(0);
        insert(QStringLiteral("-"));
        setCursorPosition(position + 1);
    }
}

void TOvcNumericField::ToggleInsertMode() {
    insertMode_ = !insertMode_;
    caret_->setBlock(!insertMode_);
}

// In overwrite mode the character takes the place of the digit after the caret, if one is there.
void TOvcNumericField::TypeCharacter(QKeyEvent& event) {
    const int position = cursorPosition();
    // Selecting the digit makes the replacement a single change, so a full picture still accepts
    // it: typing 9 at position 1 of 123 gives 193.
    const bool over = !insertMode_ && !hasSelectedText() && position < text().size() &&
                      text().at(position).isDigit();
    if (over)
        setSelection(position, 1);
    // The point key enters the locale's separator, for example a comma.
    if (event.text() == QLatin1String(".") && picture_.Decimals() > 0)
        insert(TOvcNumericPicture::DecimalSeparator());
    else
        QLineEdit::keyPressEvent(&event);
    // A refused character leaves the digit and the caret where they were.
    if (over && hasSelectedText())
        setCursorPosition(position);
}

void TOvcNumericField::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        if (IsAcceleratorKey(*event)) {
            event->ignore();
            return;
        }
        // Handled before BeginUserChange, so switching the mode begins no edit.
        if (TOvcController::TranslateFor(controller_, *event) == TOvcCommand::ccIns) {
            ToggleInsertMode();
            return;
        }
        if (IsNavigationKey(*event)) {
            // Up and Down are consumed here, so they do not reach the parent.
            if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
                return;
            QLineEdit::keyPressEvent(event);
            return;
        }
        // The validator asks again for the changed text, since a paste from the context menu does
        // not come through here. An override must therefore accept repeated calls for one key.
        if (!BeginUserChange())
            return;
        const QString typed = event->text();
        if (typed == QLatin1String("-")) {
            ToggleSign();
        } else if (typed == QLatin1String(" ")) {
            return;
        } else if (typed.size() == 1 && typed.front().isPrint() &&
                   !event->modifiers().testFlag(Qt::ControlModifier)) {
            TypeCharacter(*event);
        } else {
            QLineEdit::keyPressEvent(event);
        }
    });
}

bool TOvcNumericField::LeavesForControlOfWindow(const QFocusEvent& event) const {
    // Changing windows or opening a popup or menu is not an exit, so an unfinished entry stays
    // unchecked.
    switch (event.reason()) {
    case Qt::ActiveWindowFocusReason:
    case Qt::PopupFocusReason:
    case Qt::MenuBarFocusReason:
        return false;
    default:
        break;
    }
    const QWidget* next = QApplication::focusWidget();
    return next && next != this && next->window() == window();
}

void TOvcNumericField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    Guard([&] {
        if (LeavesForControlOfWindow(*event))
            CheckOnExit();
    });
}

void TOvcNumericField::CheckOnExit() {
    // Returning the focus makes another field lose it; without this test, two fields with failing
    // texts could keep pulling the focus from each other.
    if (refusing_)
        return;
    const QString error = ValidationError();
    if (error.isEmpty()) {
        UpdateErrorState(false);
        CheckPassed(*CheckedValue());
        return;
    }
    if (softValidation_) {
        UpdateErrorState(true);
        return;
    }
    refusing_ = this;
    // The focus change is still in progress here, so taking the focus back waits for the event
    // loop. With this as the timer's context, the call is dropped if the field is destroyed.
    QTimer::singleShot(0, this, [this, error] { Guard([&] { RefuseFocusChange(error); }); });
}

void TOvcNumericField::CheckPassed(double value) {
    // Brings the entry into the picture's format: with two decimals 5 becomes 5.00, and an empty
    // text becomes 0.00.
    ShowValue(value);
}

void TOvcNumericField::RefuseFocusChange(const QString& message) {
    // The refusal lasts until the error report returns, and the guard ends it even when reporting
    // throws.
    const auto done = qScopeGuard([] { refusing_ = nullptr; });
    if (isVisible() && isEnabled())
        setFocus(Qt::OtherFocusReason);
    ReportError(message);
}

void TOvcNumericField::ReportError(const QString& message) {
    if (controller_)
        controller_->DoOnError(message);
    else
        MessageDlg(message, TMsgDlgType::mtError, TMsgDlgBtn::mbOK, 0);
}

bool TOvcNumericField::FocusRefused() {
    return !refusing_.isNull();
}
