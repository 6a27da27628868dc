/*
 * A 10 ms timer drives poll(), which takes one modal box at a time through recording, inspection
 * and an answer from a first-in, first-out queue. answered_ keeps a box that stays up from being
 * answered twice, and is cleared once the box is hidden, finished or destroyed. Answers must be
 * queued before the call that opens the box blocks.
 */
#include "support/ModalResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QLabel>
#include <QTest>
#include <QWidget>

namespace {

QString TextOf(QWidget* box) {
    QStringList lines;
    for (const QLabel* label : box->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            lines += label->text();
    return lines.join(u'\n');
}

QAbstractButton* ButtonOf(QWidget* box, const QString& text) {
    // text() returns a copy, so stripping '&' leaves the button itself unchanged: "&Yes" matches
    // "Yes".
    for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
        if (button->text().remove(u'&') == text)
            return button;
    return nullptr;
}

} // namespace

ModalResponder::ModalResponder(QObject* parent)
    : QObject(parent) {
    connect(&timer_, &QTimer::timeout, this, &ModalResponder::poll);
    timer_.start(10);
}

ModalResponder& ModalResponder::pressKey(QKeyCombination key) {
    answers_.append(key);
    return *this;
}

ModalResponder& ModalResponder::clickButton(const QString& text) {
    answers_.append(text);
    return *this;
}

ModalResponder& ModalResponder::closeBox() {
    answers_.append(Close{});
    return *this;
}

ModalResponder& ModalResponder::answer(const QString& how) {
    if (how == u"close")
        return closeBox();
    if (how.startsWith(u"click "))
        return clickButton(how.mid(6));
    // Only the first key of a sequence is pressed.
    return pressKey(QKeySequence::fromString(how)[0]);
}

void ModalResponder::poll() {
    if (answered_ && !answered_->isVisible())
        answered_.clear();
    QWidget* box = QApplication::activeModalWidget();
    if (!box || box == answered_)
        return;
    // No answer is used up here: activation is requested and a later tick tries again.
    if (QApplication::activeWindow() != box) {
        box->activateWindow();
        return;
    }
    // Set before inspecting and answering, as either may run events and so enter poll() again for
    // this box.
    answered_ = box;
    // A dialog object shown again between two ticks would still count as answered if only its
    // visibility were checked.
    if (auto* dialog = qobject_cast<QDialog*>(box))
        connect(
            dialog, &QDialog::finished, this, [this] { answered_.clear(); },
            Qt::SingleShotConnection);
    captions_ += box->windowTitle();
    texts_ += TextOf(box);
    if (inspect_)
        inspect_(box);
    // The answer leaves the queue before it is given, so a box opened by it gets the next one.
    give(box, answers_.isEmpty() ? Answer(Close{}) : answers_.takeFirst());
}

void ModalResponder::give(QWidget* box, const Answer& answer) {
    if (const auto* key = std::get_if<QKeyCombination>(&answer)) {
        QTest::keyClick(box->windowHandle(), key->key(), key->keyboardModifiers());
    } else if (const auto* text = std::get_if<QString>(&answer)) {
        if (QAbstractButton* button = ButtonOf(box, *text)) {
            QTest::mouseClick(button, Qt::LeftButton);
        } else {
            QTest::qFail(qPrintable(QStringLiteral("no button \"%1\" in the box").arg(*text)),
                         __FILE__, __LINE__);
            box->close();
        }
    } else {
        box->close();
    }
}
