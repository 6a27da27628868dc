/*
 * Tests TBitBtn's stock kinds, glyph halves, modal results and keyboard clicks, mostly from data
 * tables whose rows feed the test of the same name. One glyph function, installed before the first
 * test, serves the whole run. The strip it returns is red in its enabled half and blue in its
 * disabled half, so searching a rendered button for a colour tells which half was painted.
 */
#include "controls/TBitBtn.h"
#include "forms/MessageDlg.h"

#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QColor olive(128, 128, 0);
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// Two 18 x 18 images on an olive ground: a red square enabled, a blue square disabled.
QPixmap TwoImageStrip() {
    // The blue square starts at 22, which is 18 + 4, so it sits in its half exactly where the red
    // one sits in the other.
    QPixmap strip(36, 18);
    strip.fill(olive);
    QPainter painter(&strip);
    painter.fillRect(4, 4, 10, 10, red);
    painter.fillRect(22, 4, 10, 10, blue);
    return strip;
}

// One pixel of exactly this colour is enough; a blended or rescaled shade does not count.
bool Shows(const QImage& image, const QColor& colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

} // namespace

class TestBitBtn : public QObject {
    Q_OBJECT

private slots:
    // Every stock kind takes the strip the program gives; a kind the program has none for
    // stays without a glyph.
    void initTestCase() {
        // The function is set on the class, not on a button, so it has to be in place before a
        // test calls setKind.
        TBitBtn::setStockGlyphs([](TBitBtnKind kind) {
            return kind == TBitBtnKind::bkHelp ? QPixmap() : TwoImageStrip();
        });
    }

    void stockKinds_data() {
        QTest::addColumn<TBitBtnKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("modalResult");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<bool>("hasGlyph");
        QTest::newRow("ok") << TBitBtnKind::bkOK << "OK" << mrOk << true << false << true;
        QTest::newRow("cancel") << TBitBtnKind::bkCancel << "Cancel" << mrCancel << false << true
                                << true;
        // Help is the kind for which the function above returns a null pixmap, so this row covers
        // a button with a caption but no glyph.
        QTest::newRow("help") << TBitBtnKind::bkHelp << "&Help" << mrNone << false << false
                              << false;
    }

    void stockKinds() {
        QFETCH(TBitBtnKind, kind);
        QFETCH(QString, caption);
        QFETCH(int, modalResult);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        QFETCH(bool, hasGlyph);
        TBitBtn button;
        button.setKind(kind);
        QCOMPARE(button.text(), caption);
        QCOMPARE(button.ModalResult(), modalResult);
        QCOMPARE(button.isDefault(), isDefault);
        QCOMPARE(button.Cancel(), isCancel);
        QCOMPARE(button.Glyph().isNull(), !hasGlyph);
        if (hasGlyph) {
            QCOMPARE(button.Glyph().toImage(), TwoImageStrip().toImage());
            // The 36-pixel strip counts as two images, so the icon is 18 pixels wide and not the
            // whole strip.
            QCOMPARE(button.NumGlyphs(), 2);
            QCOMPARE(button.iconSize(), QSize(18, 18));
        }
    }

    void customKindKeepsItsSettings() {
        TBitBtn button;
        button.setText("Save");
        button.setModalResult(mrOk);
        // The kind is set last, so a setKind that put stock values over the caption or the modal
        // result would fail here.
        button.setKind(TBitBtnKind::bkCustom);
        QCOMPARE(button.text(), QString("Save"));
        QCOMPARE(button.ModalResult(), mrOk);
    }

    void glyphShowsTheImageOfItsState_data() {
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QColor>("shown");
        QTest::addColumn<QColor>("hidden");
        QTest::newRow("enabled") << true << red << blue;
        QTest::newRow("disabled") << false << blue << red;
    }

    void glyphShowsTheImageOfItsState() {
        QFETCH(bool, enabled);
        QFETCH(QColor, shown);
        QFETCH(QColor, hidden);
        TBitBtn button;
        button.setGlyph(TwoImageStrip());
        button.resize(65, 25);
        button.setEnabled(enabled);
        // grab renders the button without the window being shown, so this test needs no wait for
        // the screen.
        const QImage image = button.grab().toImage();
        QVERIFY(Shows(image, shown));
        QVERIFY(!Shows(image, hidden));
        // Olive fills the strip's ground, including its bottom-left pixel, so none of it may reach
        // the button.
        QVERIFY2(!Shows(image, olive), "the bottom-left pixel's colour is transparent");
    }

    void clickWithModalResultClosesDialog_data() {
        QTest::addColumn<int>("modalResult");
        QTest::addColumn<bool>("closes");
        QTest::newRow("ok") << mrOk << true;
        QTest::newRow("cancel") << mrCancel << true;
        QTest::newRow("none") << mrNone << false;
    }

    void clickWithModalResultClosesDialog() {
        QFETCH(int, modalResult);
        QFETCH(bool, closes);
        QDialog dialog;
        auto* button = new TBitBtn(&dialog);
        button->setModalResult(modalResult);
        int handlerRuns = 0;
        connect(button, &QAbstractButton::clicked, &dialog, [&] { ++handlerRuns; });
        // The dialog is opened with show, not exec, so the test keeps control and can look at it
        // straight after the click.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(button, Qt::LeftButton);
        // The handler must run once in every row, whether or not the click also closes the dialog.
        QCOMPARE(handlerRuns, 1);
        QCOMPARE(dialog.isVisible(), !closes);
        // A dialog that stayed open has no result to compare, which is the case of the mrNone row.
        if (!dialog.isVisible())
            QCOMPARE(dialog.result(), modalResult);
    }

    void clickOutsideDialogClosesNothing() {
        QWidget window;
        auto* button = new TBitBtn(&window);
        // The same mrOk that closes a dialog is used here, so the parent being a plain widget is
        // what makes the difference.
        button->setModalResult(mrOk);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(window.isVisible());
    }

    void keysThatClick_data() {
        QTest::addColumn<TBitBtnKind>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("focusOnButton");
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<int>("clicks");
        const QKeyCombination esc(Qt::Key_Escape);
        // The focus is in the edit box here, so Esc has to reach the Cancel button without the
        // button having it.
        QTest::newRow("esc clicks cancel") << TBitBtnKind::bkCancel << true << false << esc << 1;
        QTest::newRow("esc skips disabled cancel")
            << TBitBtnKind::bkCancel << false << false << esc << 0;
        // Esc counts just on its own; with Shift or Ctrl held the expected number of clicks is 0.
        QTest::newRow("shift+esc") << TBitBtnKind::bkCancel << true << false
                                   << QKeyCombination(Qt::ShiftModifier, Qt::Key_Escape) << 0;
        QTest::newRow("ctrl+esc") << TBitBtnKind::bkCancel << true << false
                                  << QKeyCombination(Qt::ControlModifier, Qt::Key_Escape) << 0;
        QTest::newRow("esc ignores other kinds")
            << TBitBtnKind::bkHelp << true << false << esc << 0;
        QTest::newRow("enter clicks focused button")
            << TBitBtnKind::bkCustom << true << true << QKeyCombination(Qt::Key_Return) << 1;
        // This is the counterpart of the row before: the same button and key, but with the focus
        // in the edit box Enter must not click.
        QTest::newRow("enter elsewhere")
            << TBitBtnKind::bkCustom << true << false << QKeyCombination(Qt::Key_Return) << 0;
    }

    // In an ordinary window, where no dialog routes Enter or Esc.
    void keysThatClick() {
        QFETCH(TBitBtnKind, kind);
        QFETCH(bool, enabled);
        QFETCH(bool, focusOnButton);
        QFETCH(QKeyCombination, key);
        QFETCH(int, clicks);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* edit = new QLineEdit(&window);
        auto* button = new TBitBtn(&window);
        layout->addWidget(edit);
        layout->addWidget(button);
        button->setKind(kind);
        button->setEnabled(enabled);
        QSignalSpy clicked(button, &QAbstractButton::clicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The cast gives both branches a common type, which TBitBtn* and QLineEdit* lack by
        // themselves.
        QWidget* focus = focusOnButton ? static_cast<QWidget*>(button) : edit;
        focus->setFocus();
        // A key sent before the focus has settled would test the wrong situation, so the test
        // waits for it.
        QTRY_VERIFY(focus->hasFocus());
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
        QCOMPARE(clicked.count(), clicks);
    }
};

// The generated moc code is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_MAIN(TestBitBtn)
#include "TestBitBtn.moc"
