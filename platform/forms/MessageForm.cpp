/*
 * Builds a modal box whose closing paths meet in done(), which sets the value that exec() returns.
 * The constructor fits the text to the screen, adds the requested buttons and picks the ones that
 * Enter and Esc will press at first. An accelerator letter or Esc is turned into a click on a
 * button, so the result comes from the handler that AddButton connected, while the close box calls
 * done directly. The event overrides run inside Guard, so an exception ends in the error box and
 * not in Qt's event loop.
 */
#include "forms/MessageForm.h"

#include "forms/FittedMessage.h"
#include "forms/Guard.h"
#include "forms/ScreenCenter.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString CaptionOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtInformation:
        return QStringLiteral("Information");
    case TMsgDlgType::mtError:
        return QStringLiteral("Error");
    case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirm");
    }
    return {};
}

QStyle::StandardPixmap IconOf(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case TMsgDlgType::mtError:
        return QStyle::SP_MessageBoxCritical;
    case TMsgDlgType::mtConfirmation:
        return QStyle::SP_MessageBoxQuestion;
    }
    return QStyle::SP_MessageBoxInformation;
}

} // namespace

TMessageForm::TMessageForm(const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(CaptionOf(type));

    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    image->setPixmap(style()->standardIcon(IconOf(type), nullptr, this).pixmap(iconSize));
    image->setAlignment(Qt::AlignTop);

    auto* text = new QLabel(this);
    text->setObjectName(QStringLiteral("Message"));
    // Markup in a message is shown as typed and not interpreted.
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);
    // Lines wrap at about 80 characters, as the label would choose, or narrower where the
    // screen is; the text takes at most three quarters of the screen's height.
    const QRect screenArea = screen()->availableGeometry();
    // With characters 7 pixels wide on average and a 32-pixel icon, a screen 1920 wide gives
    // min(560, 1408) = 560, and one 640 wide gives min(560, 448) = 448.
    const QSize textArea(std::min(text->fontMetrics().averageCharWidth() * 80,
                                  screenArea.width() * 3 / 4 - iconSize),
                         screenArea.height() * 3 / 4);
    const QString fitted = FittedMessage(message, text->fontMetrics(), textArea);
    text->setMaximumWidth(textArea.width());
    if (fitted != message)
        text->setMinimumWidth(textArea.width()); // else the label would break a cut word again
    text->setText(fitted);

    auto* content = new QHBoxLayout;
    content->addWidget(image);
    content->addWidget(text, 1);

    auto* row = new QHBoxLayout;
    row->addStretch();
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    QPushButton* ok = nullptr;
    if (buttons.testFlag(TMsgDlgBtn::mbYes))
        yes = AddButton(row, QStringLiteral("Yes"), QStringLiteral("&Yes"), mrYes);
    if (buttons.testFlag(TMsgDlgBtn::mbNo))
        no = AddButton(row, QStringLiteral("No"), QStringLiteral("&No"), mrNo);
    if (buttons.testFlag(TMsgDlgBtn::mbOK))
        ok = AddButton(row, QStringLiteral("OK"), QStringLiteral("OK"), mrOk);
    row->addStretch();

    auto* layout = new QVBoxLayout(this);
    // The layout holds the box at its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(content);
    layout->addLayout(row);

    if (QPushButton* defaultButton = ok ? ok : yes) {
        defaultButton->setDefault(true);
        defaultButton->setFocus();
    }
    // Stays null in a box with Yes alone, and Esc then does nothing.
    cancelButton_ = no ? no : ok;
    // Settles the size before showEvent uses it to centre the box.
    adjustSize();
}

QPushButton* TMessageForm::AddButton(QBoxLayout* row, const QString& name, const QString& caption,
                                     int modalResult) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    row->addWidget(button);
    // Guarded accepts and drops the checked flag that clicked sends.
    connect(button, &QPushButton::clicked, this,
            Guarded([this, modalResult] { done(modalResult); }));
    return button;
}

// Centred once the frame is known, so that the whole window stands in the middle.
void TMessageForm::showEvent(QShowEvent* event) {
    Guard([this, event] {
        QDialog::showEvent(event);
        MoveToScreenCenter(this);
    });
}

// The buttons take no characters, so a letter they pass on is an accelerator, as long as no
// modifier but Shift is held.
QPushButton* TMessageForm::ButtonForLetter(const QKeyEvent& event) const {
    // With Alt held this finds nothing, and the key is left to Qt's own shortcut handling.
    if (event.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))
        return nullptr;
    // For a typed Y this is Alt+Y, which equals the mnemonic of "&Yes". OK has no ampersand, so
    // its empty mnemonic matches no letter.
    const QKeySequence accelerator(Qt::ALT | Qt::Key(event.key()));
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (button->isEnabled() && QKeySequence::mnemonic(button->text()) == accelerator)
            return button;
    }
    return nullptr;
}

void TMessageForm::keyPressEvent(QKeyEvent* event) {
    Guard([this, event] {
        // Keys that match no button go on to QDialog, which handles Enter and Esc.
        if (QPushButton* button = ButtonForLetter(*event))
            button->click();
        else
            QDialog::keyPressEvent(event);
    });
}

// QDialog calls this for Esc.
void TMessageForm::reject() {
    // The inherited reject would end the box with 0, which is mrNone here; the click gives mrNo or
    // mrOk instead.
    Guard([this] {
        if (cancelButton_)
            cancelButton_->click();
    });
}

// The close box, Alt+F4 and close() end here; QDialog would take them for Esc.
void TMessageForm::closeEvent(QCloseEvent* event) {
    Guard([this, event] {
        done(mrCancel);
        event->accept();
    });
}
