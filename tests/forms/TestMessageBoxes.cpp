/*
 * Checks the program's message boxes from both sides: what the user sees, and what the caller gets
 * back from MessageDlg, HandleException and slots wrapped in Guarded. The boxes are modal, so a
 * test first creates a ModalResponder and queues its answers, then makes the call, which comes
 * back once the box is answered. What can be seen only while the box is up is taken in an
 * inspectEach() callback, often by LookOf(), and compared afterwards. The captions and texts the
 * responder has recorded show which boxes appeared, and in what order.
 */
#include "forms/Application.h"
#include "forms/Guard.h"
#include "forms/MessageDlg.h"
#include "runtime/Exceptions.h"
#include "support/ModalResponder.h"
#include "support/ScreenFit.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <algorithm>
#include <stdexcept>

// Qt Test keeps row values as variants; these declarations let the enums and the flag set be used
// with addColumn() and QFETCH.
Q_DECLARE_METATYPE(TMsgDlgType)
Q_DECLARE_METATYPE(TMsgDlgButtons)
Q_DECLARE_METATYPE(QStyle::StandardPixmap)

namespace {

// What a user sees of a box while it is shown.
struct Look {
    QString caption;
    QImage icon;
    // Captions from left to right, with the & that marks a letter key still in them.
    QStringList buttons;
    // Stays empty if the focus is on something other than a button.
    QString focused;
    QString defaultButton;
    QString text;
    // The starting values here and below are the ones the tests do not expect, so a Look that was
    // not filled in fails the comparison.
    Qt::TextFormat format = Qt::AutoText;
    bool centred = false;
    bool closeBoxOnly = false;
};

Look LookOf(QWidget* box) {
    Look look;
    look.caption = box->windowTitle();
    look.icon = box->findChild<QLabel*>("Image")->pixmap().toImage();
    QList<QPushButton*> buttons = box->findChildren<QPushButton*>();
    // findChildren() follows the object tree, not the screen, so the buttons are sorted by
    // position to get the order the user reads.
    std::sort(buttons.begin(), buttons.end(),
              [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    for (QPushButton* button : buttons) {
        look.buttons += button->text();
        if (button->isDefault())
            look.defaultButton = button->text();
    }
    if (auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget()))
        look.focused = focused->text();
    const auto* message = box->findChild<QLabel*>("Message");
    look.text = message->text();
    look.format = message->textFormat();
    // The whole frame is compared with the part of the screen free for windows. Up to 2 pixels in
    // total are allowed for rounding: an offset of (1, 1) passes, (2, 1) does not.
    const QPoint offset = box->frameGeometry().center() -
                          QGuiApplication::primaryScreen()->availableGeometry().center();
    look.centred = offset.manhattanLength() <= 2;
    const Qt::WindowFlags flags = box->windowFlags();
    look.closeBoxOnly = flags.testFlag(Qt::WindowCloseButtonHint) &&
                        !flags.testFlag(Qt::WindowMinimizeButtonHint) &&
                        !flags.testFlag(Qt::WindowMaximizeButtonHint) &&
                        !flags.testFlag(Qt::WindowContextHelpButtonHint);
    return look;
}

// The expected icon comes from the style in use, at the size that style gives message boxes, so
// the comparison does not depend on one platform's pictures.
QImage IconImage(QStyle::StandardPixmap icon) {
    const int size = qApp->style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    return qApp->style()->standardIcon(icon).pixmap(size).toImage();
}

const TMsgDlgButtons YesNo = TMsgDlgBtn::mbYes | TMsgDlgBtn::mbNo;
const TMsgDlgButtons OkOnly = TMsgDlgBtn::mbOK;

} // namespace

class TestMessageBoxes : public QObject {
    Q_OBJECT

private slots:
    // Error boxes are expected to carry this title as their caption, so it is set before the first
    // test.
    void initTestCase() { application_.setTitle(QStringLiteral("Quorvel")); }

    void messageDlgResult_data();
    void messageDlgResult();
    void lettersWithCtrlAnswerNothing_data();
    void lettersWithCtrlAnswerNothing();
    void messageDlgLook_data();
    void messageDlgLook();
    void errorBoxLook();
    void fullStop_data();
    void fullStop();
    void abortIsSilent();
    void guardHandsErrorsToTheApplication_data();
    void guardHandsErrorsToTheApplication();
    void boxesInSequence();
    void longTextFitsTheScreen_data();
    void longTextFitsTheScreen();

private:
    TApplication application_;
};

void TestMessageBoxes::messageDlgResult_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("expected");

    QTest::newRow("Yes/No: click Yes") << YesNo << "click Yes" << mrYes;
    QTest::newRow("Yes/No: click No") << YesNo << "click No" << mrNo;
    QTest::newRow("Yes/No: Enter") << YesNo << "Return" << mrYes;
    QTest::newRow("Yes/No: keypad Enter") << YesNo << "Enter" << mrYes;
    // Esc chooses No where there is one, and OK in a box with nothing else. The close box is a
    // different matter: it gives mrCancel though neither box has a Cancel button.
    QTest::newRow("Yes/No: Esc") << YesNo << "Esc" << mrNo;
    QTest::newRow("Yes/No: Alt+Y") << YesNo << "Alt+Y" << mrYes;
    QTest::newRow("Yes/No: Alt+N") << YesNo << "Alt+N" << mrNo;
    QTest::newRow("Yes/No: letter y") << YesNo << "Y" << mrYes;
    QTest::newRow("Yes/No: letter n") << YesNo << "N" << mrNo;
    QTest::newRow("Yes/No: Shift+N") << YesNo << "Shift+N" << mrNo;
    QTest::newRow("Yes/No: close box") << YesNo << "close" << mrCancel;
    QTest::newRow("OK: click OK") << OkOnly << "click OK" << mrOk;
    QTest::newRow("OK: Enter") << OkOnly << "Return" << mrOk;
    QTest::newRow("OK: Esc") << OkOnly << "Esc" << mrOk;
    QTest::newRow("OK: close box") << OkOnly << "close" << mrCancel;
    // With three buttons Enter prefers OK to Yes, while Esc still prefers No to OK.
    QTest::newRow("Yes/No/OK: Enter") << (YesNo | TMsgDlgBtn::mbOK) << "Return" << mrOk;
    QTest::newRow("Yes/No/OK: Esc") << (YesNo | TMsgDlgBtn::mbOK) << "Esc" << mrNo;
}

void TestMessageBoxes::messageDlgResult() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, answer);
    QFETCH(int, expected);
    ModalResponder responder;
    responder.answer(answer);
    QCOMPARE(
        MessageDlg("Delete this label. Are you sure?", TMsgDlgType::mtConfirmation, buttons, 0),
        expected);
    // A list of exactly one text also proves that the call showed a single box.
    QCOMPARE(responder.texts(), QStringList{"Delete this label. Are you sure?"});
}

void TestMessageBoxes::lettersWithCtrlAnswerNothing_data() {
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("key");

    QTest::newRow("Ctrl+Y") << YesNo << "Ctrl+Y";
    QTest::newRow("Ctrl+N") << YesNo << "Ctrl+N";
    // Alt+Y on its own answers Yes, so it is the added Ctrl that must make the box ignore the
    // letter.
    QTest::newRow("Ctrl+Alt+Y") << YesNo << "Ctrl+Alt+Y";
    // The caption is plain "OK" without a marked letter, so O has nothing to choose.
    QTest::newRow("OK has no letter") << OkOnly << "O";
}

void TestMessageBoxes::lettersWithCtrlAnswerNothing() {
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, key);
    const QKeyCombination combination = QKeySequence::fromString(key)[0];
    bool shownAfterKey = false;
    ModalResponder responder;
    // The key is tried during the inspection, and the queued "close" ends the box afterwards. Had
    // the key answered, the result would be mrYes, mrNo or mrOk instead of mrCancel, and the box
    // would no longer be visible.
    responder.inspectEach([&](QWidget* box) {
        QTest::keyClick(box->windowHandle(), combination.key(), combination.keyboardModifiers());
        shownAfterKey = box->isVisible();
    });
    responder.answer("close");
    QCOMPARE(
        MessageDlg("Delete this label. Are you sure?", TMsgDlgType::mtConfirmation, buttons, 0),
        mrCancel);
    QVERIFY(shownAfterKey);
}

void TestMessageBoxes::messageDlgLook_data() {
    QTest::addColumn<TMsgDlgType>("type");
    QTest::addColumn<TMsgDlgButtons>("buttons");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStyle::StandardPixmap>("icon");
    QTest::addColumn<QStringList>("buttonTexts");
    QTest::addColumn<QString>("defaultButton");

    QTest::newRow("information") << TMsgDlgType::mtInformation << YesNo << "Information"
                                 << QStyle::SP_MessageBoxInformation << QStringList{"&Yes", "&No"}
                                 << "&Yes";
    QTest::newRow("error") << TMsgDlgType::mtError << OkOnly << "Error"
                           << QStyle::SP_MessageBoxCritical << QStringList{"OK"} << "OK";
    QTest::newRow("confirmation") << TMsgDlgType::mtConfirmation << YesNo << "Confirm"
                                  << QStyle::SP_MessageBoxQuestion << QStringList{"&Yes", "&No"}
                                  << "&Yes";
    // The buttons stand as Yes, No, OK however the set is written, and OK becomes the default once
    // it is present.
    QTest::newRow("all buttons, asked in another order")
        << TMsgDlgType::mtInformation << (TMsgDlgBtn::mbOK | TMsgDlgBtn::mbNo | TMsgDlgBtn::mbYes)
        << "Information" << QStyle::SP_MessageBoxInformation << QStringList{"&Yes", "&No", "OK"}
        << "OK";
}

void TestMessageBoxes::messageDlgLook() {
    QFETCH(TMsgDlgType, type);
    QFETCH(TMsgDlgButtons, buttons);
    QFETCH(QString, caption);
    QFETCH(QStyle::StandardPixmap, icon);
    QFETCH(QStringList, buttonTexts);
    QFETCH(QString, defaultButton);

    // Holds markup, an ampersand and a line break, which must reach the label unchanged and be
    // shown as plain text, not as bold type.
    const QString text = QStringLiteral("<b>Avery & Co</b>\nsecond line");
    Look look;
    ModalResponder responder;
    responder.inspectEach([&](QWidget* box) { look = LookOf(box); });
    responder.answer("close");
    MessageDlg(text, type, buttons, 0);

    QCOMPARE(look.caption, caption);
    QCOMPARE(look.icon, IconImage(icon));
    QCOMPARE(look.buttons, buttonTexts);
    QCOMPARE(look.defaultButton, defaultButton);
    // The focus has to start on the default button, so the same expected value serves both checks.
    QCOMPARE(look.focused, defaultButton);
    QCOMPARE(look.text, text);
    QCOMPARE(look.format, Qt::PlainText);
    QVERIFY(look.centred);
    QVERIFY(look.closeBoxOnly);
}

void TestMessageBoxes::errorBoxLook() {
    Look look;
    ModalResponder responder;
    responder.inspectEach([&](QWidget* box) { look = LookOf(box); });
    responder.answer("Return");
    Application->HandleException(
        EDatabaseError("Cannot perform this operation on a closed dataset"));

    QCOMPARE(look.caption, "Quorvel");
    QCOMPARE(look.icon, IconImage(QStyle::SP_MessageBoxCritical));
    QCOMPARE(look.buttons, QStringList{"OK"});
    // HandleException adds the full stop; the message passed in has none.
    QCOMPARE(look.text, "Cannot perform this operation on a closed dataset.");
    QCOMPARE(look.format, Qt::PlainText);
    QVERIFY(look.centred);
    // Nothing left over means the queued Enter was really used to dismiss the box.
    QCOMPARE(responder.pendingAnswers(), 0);
}

void TestMessageBoxes::fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // The rows describe one rule: a full stop is added when the last character sorts after it. The
    // full stop is code 46, so "Stop!" (33) and "file -" (45) stay as they are, while
    // "/tmp/labels/" (47) and "Error 5" (53) gain one. An empty message stays empty.
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("ends in a full stop") << "Table not found."
                                         << "Table not found.";
    QTest::newRow("letter") << "Key violation"
                            << "Key violation.";
    QTest::newRow("digit") << "Error 5"
                           << "Error 5.";
    QTest::newRow("exclamation mark sorts below") << "Stop!"
                                                  << "Stop!";
    QTest::newRow("closing bracket sorts below") << "(locked)"
                                                 << "(locked)";
    QTest::newRow("hyphen sorts below") << "file -"
                                        << "file -";
    QTest::newRow("blank sorts below") << "trailing "
                                       << "trailing ";
    QTest::newRow("slash sorts after") << "/tmp/labels/"
                                       << "/tmp/labels/.";
    QTest::newRow("colon sorts after") << "Path:"
                                       << "Path:.";
    QTest::newRow("quote sorts below") << "Field 'Height'"
                                       << "Field 'Height'";
    QTest::newRow("non-ASCII letter") << "Größe"
                                      << "Größe.";
}

void TestMessageBoxes::fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    ModalResponder responder;
    responder.answer("click OK");
    Application->HandleException(Exception(message));
    QCOMPARE(responder.captions(), QStringList{"Quorvel"});
    QCOMPARE(responder.texts(), QStringList{shown});
}

void TestMessageBoxes::abortIsSilent() {
    ModalResponder responder;
    // No answer is queued, since this exception must pass without a box.
    Application->HandleException(EAbort());
    QCOMPARE(responder.captions(), QStringList());
}

void TestMessageBoxes::guardHandsErrorsToTheApplication_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("shown");

    QTest::newRow("our error") << 0 << "Cannot modify a read-only dataset.";
    QTest::newRow("standard error") << 1 << "disk full.";
    // A thrown int carries no message, so a fixed text has to take its place.
    QTest::newRow("unknown error") << 2 << "Unknown error.";
}

void TestMessageBoxes::guardHandsErrorsToTheApplication() {
    QFETCH(int, kind);
    QFETCH(QString, shown);
    QPushButton button("Throw");
    bool after = false;
    // Guarded has to catch whatever the slot throws, for an exception must not travel out through
    // Qt's signal code. The three kinds cover the program's own class, a standard exception and a
    // type that is neither.
    QObject::connect(&button, &QPushButton::clicked, Guarded([kind] {
        if (kind == 0)
            throw EDatabaseError("Cannot modify a read-only dataset");
        if (kind == 1)
            throw std::runtime_error("disk full");
        throw 42;
    }));
    // Slots run in the order they were connected, so this one is reached only if the failing slot
    // before it came back normally.
    QObject::connect(&button, &QPushButton::clicked, [&after] { after = true; });
    button.show();
    QVERIFY(QTest::qWaitForWindowActive(&button));

    ModalResponder responder;
    responder.answer("Return");
    // The click returns after the error box has been answered, so the results can be compared
    // straight away.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(responder.texts(), QStringList{shown});
    QVERIFY2(after, "the program goes on after the error box");
}

void TestMessageBoxes::boxesInSequence() {
    ModalResponder responder;
    // One answer is used up for each box, in this order: Esc gives mrNo on the first, the close
    // box mrCancel on the second, Alt+Y mrYes on the third.
    responder.answer("Esc").answer("close").answer("Alt+Y");
    QCOMPARE(MessageDlg("first", TMsgDlgType::mtInformation, YesNo, 0), mrNo);
    QCOMPARE(MessageDlg("second", TMsgDlgType::mtError, OkOnly, 0), mrCancel);
    QCOMPARE(MessageDlg("third", TMsgDlgType::mtConfirmation, YesNo, 0), mrYes);
    QCOMPARE(responder.captions(), (QStringList{"Information", "Error", "Confirm"}));
    QCOMPARE(responder.texts(), (QStringList{"first", "second", "third"}));
}

void TestMessageBoxes::longTextFitsTheScreen_data() {
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<QString>("message");
    // 3000 characters without a blank offer no place to wrap between words. The next rows take
    // 10000 characters, once as a single word and once as 5000 short ones.
    const QString folder = "/" + QString(3000, 'x') + "/";
    QTest::newRow("error box, long folder")
        << true << "The table file " + folder + "LABELDEF.DB does not exist";
    QTest::newRow("question, long word") << false << "Duplicate " + QString(10000, 'W') + "?";
    QTest::newRow("question, many words") << false << "Duplicate " + QString("W ").repeated(5000);
}

void TestMessageBoxes::longTextFitsTheScreen() {
    QFETCH(bool, errorBox);
    QFETCH(QString, message);
    // A starting value that is not empty makes the test fail if the inspection does not run; an
    // empty fault means the box fits.
    QString fault = "no box";
    ModalResponder responder;
    responder.inspectEach([&](QWidget* box) { fault = ScreenFitFault(box); });
    responder.answer(errorBox ? "click OK" : "click No");
    if (errorBox)
        Application->HandleException(EDatabaseError(message));
    else
        QCOMPARE(MessageDlg(message, TMsgDlgType::mtConfirmation, YesNo, 0), mrNo);
    QCOMPARE(fault, QString());
    // The start and the end of the message must both survive, whatever is done to fit it. The
    // first 15 characters are "The table file " in the error row.
    QVERIFY2(responder.texts().value(0).startsWith(message.left(15)),
             qPrintable(responder.texts().value(0)));
    // The end is searched for and not compared as the last part, because the error box puts a full
    // stop after "es not exist".
    QVERIFY2(responder.texts().value(0).contains(message.right(12)),
             qPrintable(responder.texts().value(0)));
}

QTEST_MAIN(TestMessageBoxes)
#include "TestMessageBoxes.moc"
