/*
 * Tests a spinner that steps the numeric field tied to it: once for a click on its upper or lower
 * half, repeatedly while the button is held, and not at all when another field refuses to give up
 * the focus. SpinnerForm places a neighbour, the field and the spinner in one window and gives the
 * spinner a DrivenClock. That clock records each requested wait and ticks when the test calls
 * Elapse, so auto-repeat is checked without real time passing.
 */
#include "EntryForm.h"
#include "controls/TOvcNumericField.h"
#include "controls/TOvcRepeatClock.h"
#include "controls/TOvcSpinner.h"
#include "support/ModalResponder.h"

#include <QLineEdit>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>

namespace {

// A clock the test moves on by hand.
class DrivenClock : public TOvcRepeatClock {
public:
    // The requested delays in milliseconds, in order; Stop and Elapse leave the list as it is, so
    // a test can compare the whole sequence.
    QList<int> waits;
    bool running = false;

    void Start(int msec) override {
        waits += msec;
        running = true;
    }
    void Stop() override { running = false; }
    void Elapse() {
        // Cleared before the signal, because a handler may call Start during Tick; clearing it
        // afterwards would wipe out that new start.
        running = false;
        emit Tick();
    }
};

// The spinner is 22 pixels high, so its middle is at 11: y 4 lies clearly above it and y 18
// clearly below.
const QPoint kUpperHalf(8, 4);
const QPoint kLowerHalf(8, 18);

// A window with a neighbour control, a numeric field and its spinner.
struct SpinnerForm {
    QWidget window;
    QLineEdit* neighbour = new QLineEdit(&window);
    TOvcNumericField* field = new TOvcNumericField(&window);
    TOvcSpinner* spinner = new TOvcSpinner(&window);
    DrivenClock* clock = new DrivenClock;

    SpinnerForm(const QString& mask, double low, double high, double delta) {
        neighbour->setGeometry(0, 0, 60, 22);
        field->setGeometry(0, 30, 60, 22);
        spinner->setGeometry(60, 30, 16, 22);
        ConfigureField(field, mask, low, high);
        spinner->setFocusedControl(field);
        spinner->setDelta(delta);
        spinner->setRepeatClock(clock);
        window.resize(100, 60);
        window.show();
        window.activateWindow();
    }
};

} // namespace

class TestSpinner : public QObject {
    Q_OBJECT

private slots:
    // The rows write decimals with a point, so the locale must not depend on the machine.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void clickSteps_data();
    void clickSteps();
    void clickNeedsTheFocus_data();
    void clickNeedsTheFocus();
    void autoRepeatSpeedsUp_data();
    void autoRepeatSpeedsUp();
    void autoRepeatOff();
};

void TestSpinner::clickSteps_data() {
    QTest::addColumn<QString>("mask");
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("delta");
    QTest::addColumn<bool>("wrap");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QPoint>("half");
    QTest::addColumn<QString>("text");

    const auto row = [](const char* name, const char* mask, double low, double delta, bool wrap,
                        const char* start, QPoint half, const char* text) {
        QTest::newRow(name) << mask << low << delta << wrap << start << half << text;
    };
    row("length down", "##.##", 0, 0.01, true, "0.05", kLowerHalf, "0.04");
    row("length up", "##.##", 0, 0.01, true, "2.54", kUpperHalf, "2.55");
    row("length wraps down at 0", "##.##", 0, 0.01, true, "0.00", kLowerHalf, "100.00");
    row("length up to 100", "##.##", 0, 0.01, true, "99.99", kUpperHalf, "100.00");
    // Stepping up from the upper bound goes to the lower bound itself, 0.00, and not to 0.01.
    row("length wraps up at 100", "##.##", 0, 0.01, true, "100.00", kUpperHalf, "0.00");
    row("height wraps down at 0.01", "##.##", 0.01, 0.01, true, "0.01", kLowerHalf, "100.00");
    // The text stays at the bound, but clickSteps still expects one OnChange for the click.
    row("length without wrap", "##.##", 0, 0.01, false, "0.00", kLowerHalf, "0.00");
    row("count up", "iiiiiiiiii", 1, 1, true, "5", kUpperHalf, "6");
    row("count wraps up at 100", "iiiiiiiiii", 1, 1, true, "100", kUpperHalf, "1");
    row("count wraps down at 1", "##########", 1, 1, true, "1", kLowerHalf, "100");
}

void TestSpinner::clickSteps() {
    QFETCH(QString, mask);
    QFETCH(double, low);
    QFETCH(double, delta);
    QFETCH(bool, wrap);
    QFETCH(QString, start);
    QFETCH(QPoint, half);
    QFETCH(QString, text);
    SpinnerForm form(mask, low, 100, delta);
    form.spinner->setWrapMode(wrap);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setText(start);
    QSignalSpy changes(form.field, &TOvcNumericField::OnChange);

    QTest::mouseClick(form.spinner, Qt::LeftButton, {}, half);
    QCOMPARE(form.field->text(), text);
    // A click is a press and a release; the press makes the one step and the release must add
    // none.
    QCOMPARE(changes.count(), 1);
    // The release has to stop the repeat clock, or the field would go on stepping after the click.
    QVERIFY(!form.clock->running);
}

void TestSpinner::clickNeedsTheFocus_data() {
    QTest::addColumn<QString>("neighbourText");
    QTest::addColumn<bool>("soft");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<QString>("text");

    QTest::newRow("from a line edit") << "" << false << QStringList{} << "2.55";
    QTest::newRow("from a field that passes") << "5" << false << QStringList{} << "2.55";
    // -1 fails the range check, so the neighbour keeps the focus and the click makes no step: the
    // field stays at 2.54.
    QTest::newRow("from a field that refuses")
        << "-1" << false << QStringList{"Value is not within required range"} << "2.54";
    // A soft field that fails still lets the focus go, so the click steps as usual and no box
    // appears.
    QTest::newRow("from a soft field that fails") << "-1" << true << QStringList{} << "2.55";
}

void TestSpinner::clickNeedsTheFocus() {
    QFETCH(QString, neighbourText);
    QFETCH(bool, soft);
    QFETCH(QStringList, boxes);
    QFETCH(QString, text);
    SpinnerForm form("##.##", 0, 100, 0.01);
    QLineEdit* neighbour = form.neighbour;
    // Rows with a text need a checking field, so a numeric one is laid over the plain line edit.
    if (!neighbourText.isEmpty()) {
        auto* numeric = new TOvcNumericField(&form.window);
        numeric->setGeometry(form.neighbour->geometry());
        ConfigureField(numeric, "##.##", 0, 100, soft);
        // The window is already visible, and Qt does not show children added after that by itself.
        numeric->show();
        neighbour = numeric;
    }
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    ModalResponder responder;
    form.field->setAsFloat(2.54);
    neighbour->setFocus();
    neighbour->selectAll();
    QTest::keyClicks(neighbour, neighbourText);

    QTest::mouseClick(form.spinner, Qt::LeftButton, {}, kUpperHalf);
    QCoreApplication::processEvents();
    QCOMPARE(responder.texts(), boxes);
    QCOMPARE(form.field->text(), text);
    // After a step the spinner's field holds the focus; after a refusal it remains with the
    // neighbour.
    QCOMPARE(form.window.focusWidget(), boxes.isEmpty() ? form.field : neighbour);
}

void TestSpinner::autoRepeatSpeedsUp_data() {
    QTest::addColumn<int>("acceleration");
    QTest::addColumn<QList<int>>("waits");

    // Each wait is shorter than the last by ten times the acceleration and stops at 0: with 5 it
    // goes 500, 450 and so on down to 50, then 0.
    QTest::newRow("default") << 5
                             << QList<int>{500, 450, 400, 350, 300, 250, 200, 150, 100, 50, 0, 0};
    QTest::newRow("faster") << 10 << QList<int>{500, 400, 300, 200, 100, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("none") << 0
                          << QList<int>{500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 500};
}

void TestSpinner::autoRepeatSpeedsUp() {
    QFETCH(int, acceleration);
    QFETCH(QList<int>, waits);
    SpinnerForm form("iiiiiiiiii", 1, 100, 1);
    form.spinner->setAcceleration(acceleration);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setAsFloat(1);

    QTest::mousePress(form.spinner, Qt::LeftButton, {}, kUpperHalf);
    // The press steps at once, from 1 to 2, before any tick.
    QCOMPARE(form.field->text(), "2");
    // Starts at 1 because the press has already requested the first wait. Each Elapse makes one
    // step and requests the next wait, so twelve waits mean one press and eleven ticks, which
    // takes the field from 1 to 13.
    for (int tick = 1; tick < waits.size(); ++tick) {
        QVERIFY(form.clock->running);
        form.clock->Elapse();
    }
    QCOMPARE(form.clock->waits, waits);
    QCOMPARE(form.field->AsInteger(), 1 + waits.size());

    QTest::mouseRelease(form.spinner, Qt::LeftButton, {}, kUpperHalf);
    QVERIFY(!form.clock->running);
    // A tick that still arrives after the release must not step the field, so it stays at 13.
    form.clock->Elapse();
    QCOMPARE(form.field->AsInteger(), 1 + waits.size());
}

void TestSpinner::autoRepeatOff() {
    SpinnerForm form("iiiiiiiiii", 1, 100, 1);
    form.spinner->setAutoRepeat(false);
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.field->setAsFloat(1);

    QTest::mousePress(form.spinner, Qt::LeftButton, {}, kLowerHalf);
    // The press still makes its single step, here down from 1, which wraps to 100.
    QCOMPARE(form.field->text(), "100");
    // With auto-repeat off the clock is not started, even while the button is still down.
    QCOMPARE(form.clock->waits, QList<int>{});
    QTest::mouseRelease(form.spinner, Qt::LeftButton, {}, kLowerHalf);
}

QTEST_MAIN(TestSpinner)
#include "TestSpinner.moc"
