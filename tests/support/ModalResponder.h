#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <variant>

class QWidget;

// Answers the application's modal boxes as a user would. From a timer it waits until a modal
// box is shown and is the active window (keys sent earlier would reach another widget), records
// its caption and text, then gives the next queued answer: a key (Enter, Esc, Alt+Y ...), a
// click on a button named by its text without '&', or close() as the close box does. A box that
// finds no answer queued is recorded and closed, so that a test can assert that none appeared
// (captions() empty) instead of hanging.
class ModalResponder : public QObject {
    Q_OBJECT

public:
    explicit ModalResponder(QObject* parent = nullptr);

    ModalResponder& pressKey(QKeyCombination key);
    ModalResponder& clickButton(const QString& text);
    ModalResponder& closeBox();
    // One of the above written as text, for tables of cases: "close", "click No", or a key
    // sequence such as "Return", "Esc", "Alt+Y".
    ModalResponder& answer(const QString& how);

    // Runs before each answer with the box as it is shown, to look at what a caption and a
    // text cannot tell (icon, buttons, focus, place).
    void inspectEach(std::function<void(QWidget* box)> inspect) { inspect_ = std::move(inspect); }

    // Caption and text of every box seen so far, in order.
    QStringList captions() const { return captions_; }
    QStringList texts() const { return texts_; }
    // Answers queued and not yet given.
    qsizetype pendingAnswers() const { return answers_.size(); }

private:
    struct Close {};
    using Answer = std::variant<QKeyCombination, QString, Close>;

    void poll();
    void give(QWidget* box, const Answer& answer);

    QTimer timer_;
    QList<Answer> answers_;
    QPointer<QWidget> answered_;
    std::function<void(QWidget*)> inspect_;
    QStringList captions_;
    QStringList texts_;
};
