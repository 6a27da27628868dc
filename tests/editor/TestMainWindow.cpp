/*
 * Drives the label editor's main window with simulated mouse and keyboard input, then checks the
 * outcome through the layout name, the focused control, the message boxes shown and the rows left
 * in the table. The tests share one path: build a new fixture in f, prepare its table, call
 * open(), act, compare. The table has to be ready before open(), and the answer to a modal box has
 * to be queued before the step that brings the box up. Functions ending in _data supply rows, and
 * their test runs once for each row with cleanup() in between.
 */
#include "MainWindowFixture.h"

#include "Resources.h"
#include "StockGlyphs.h"
#include "controls/TBitBtn.h"
#include "controls/TDBGrid.h"
#include "forms/Application.h"
#include "support/DrainEvents.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QSignalSpy>

class TestMainWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots as tests in the order declared here. It treats initTestCase()
    // and cleanup() as hooks and pairs a test with the slot of the same name plus _data, so
    // renaming one of a pair leaves the test without its rows.
    void initTestCase();
    void cleanup();

    void startUp_data();
    void startUp();
    void inputBeginsEditing_data();
    void inputBeginsEditing();
    void escapeCancels_data();
    void escapeCancels();
    void altKeysClickEnabledButtons_data();
    void altKeysClickEnabledButtons();
    void exitPathsCloseWithoutSaving_data();
    void exitPathsCloseWithoutSaving();
    void menuIsTheSameInEveryState_data();
    void menuIsTheSameInEveryState();
    void lengthSpunToHundredIsStoredAsShown();
    void overwriteModeTypesOverADigit_data();
    void overwriteModeTypesOverADigit();
    void clickThatTakesNoFocusLeavesIt_data();
    void clickThatTakesNoFocusLeavesIt();
    void tabOrder();
    void buttonsShowTheProgramsGlyphs_data();
    void buttonsShowTheProgramsGlyphs();
    void globalWindowIsClearedWhenItGoes();

private:
    // Empty between tests, because cleanup() resets it. That keeps a fixture from outliving
    // application, which as the later member is destroyed first.
    std::unique_ptr<MainWindowFixture> f;
    std::unique_ptr<TApplication> application;
};

void TestMainWindow::initTestCase() {
    // These steps come before the first fixture, so glyphs and title are settled by the time a
    // window is built. The title is also the caption startUp() expects on an error box.
    InitResources();
    UseProgramStockGlyphs();
    application = std::make_unique<TApplication>();
    application->setTitle(QStringLiteral("Quorvel"));
}

void TestMainWindow::cleanup() {
    // A failed QVERIFY or QCOMPARE returns from its test at once, so the fixture is taken down
    // here, where Qt Test comes after a failure too, and not at the end of the tests.
    f.reset();
}

void TestMainWindow::startUp_data() {
    QTest::addColumn<QString>("table"); // "labels", "empty", "no alias", "no file"
    QTest::addColumn<QString>("box");   // part of the error box's text; empty: no box
    QTest::addColumn<QString>("layout");
    QTest::addColumn<int>("rows");

    QTest::newRow("several labels") << "labels"
                                    << "" << kBrowsing << 3;
    QTest::newRow("empty table") << "empty"
                                 << "" << kBrowsing << 0;
    // This row and the next end in the same layout with no rows in the grid. The piece of text
    // looked for in the box is what tells the two failures apart.
    QTest::newRow("alias undefined") << "no alias"
                                     << "HLVDB" << kOpenFailed << 0;
    QTest::newRow("file missing") << "no file"
                                  << "LABELDEF.DB" << kOpenFailed << 0;
}

void TestMainWindow::startUp() {
    QFETCH(QString, table);
    QFETCH(QString, box);
    QFETCH(QString, layout);
    QFETCH(int, rows);
    f = std::make_unique<MainWindowFixture>();
    // "no file" matches no branch and leaves the fixture as constructed, without a table. The
    // labels go in as Beta, Alpha, Gamma on purpose: the name box must later show Alpha, which
    // proves an order by name and not by insertion.
    if (table == "labels")
        f->table.createTable({LabelTableFixture::label("Beta"), LabelTableFixture::label("Alpha"),
                              LabelTableFixture::label("Gamma")});
    else if (table == "empty")
        f->table.createTable();
    else if (table == "no alias")
        f->table.dropAlias();
    // The error box comes up inside open(), which would otherwise wait on it, so the key that
    // dismisses it is queued beforehand.
    if (!box.isEmpty())
        f->boxes->answer(QStringLiteral("Return"));

    QVERIFY(f->open());

    if (box.isEmpty()) {
        QCOMPARE(f->boxes->captions(), QStringList());
    } else {
        QCOMPARE(f->boxes->captions(), QStringList{QStringLiteral("Quorvel")});
        QVERIFY2(f->boxes->texts().value(0).contains(box), qPrintable(f->boxes->texts().value(0)));
    }
    QCOMPARE(f->window->windowTitle(), QStringLiteral("Quorvel"));
    QCOMPARE(f->child<QLabel>("Label10")->text(), QStringLiteral("Quorvel"));
    QCOMPARE(f->layout(), layout);
    // Help has to stay available even when the table could not be opened, so this holds for the
    // failure rows as well.
    QCOMPARE(f->button("BitBtn1")->isEnabled(), true);
    auto* grid = f->child<TDBGrid>("DBGridLbl");
    // A failed open must still leave the grid with a model: the failure rows read a count of 0
    // from it.
    QCOMPARE(grid->model()->rowCount(), rows);
    if (rows > 0)
        QCOMPARE(f->child<QLineEdit>("DBEdit1")->text(), QStringLiteral("Alpha"));
    // Focus settles through the event loop, so the check is retried for a while instead of being
    // made once. The grid is expected to have it in the failure rows too.
    QTRY_COMPARE(f->focusName(), QStringLiteral("DBGridLbl"));
    // Resizing by the frame moves nothing.
    const QRect save = f->button("BtnSave")->geometry();
    f->window->resize(f->window->size() + QSize(120, 80));
    QCOMPARE(f->button("BtnSave")->geometry(), save);
}

void TestMainWindow::inputBeginsEditing_data() {
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input"); // keys typed, or "click" for a mouse click
    QTest::addColumn<QString>("layout");

    QTest::newRow("name typed") << false << "DBEdit1"
                                << "x" << kEditing;
    // In this row and the next the field refuses the character, yet the attempt alone is enough to
    // put the record into editing.
    QTest::newRow("refused letter in a length") << false << "OvcDbNumericField1"
                                                << "q" << kEditing;
    QTest::newRow("refused point in a count") << false << "OvcDbNumericField7"
                                              << "." << kEditing;
    // Here the control column holds the start of a radio item's text, not an object name; the test
    // looks the button up by that text.
    QTest::newRow("selected printer type clicked") << false << "Laser"
                                                   << "click" << kEditing;
    // With no record to edit, the first key has to start a new one, which has a layout name of its
    // own, apart from kEditing.
    QTest::newRow("first key into an empty table") << true << "DBEdit1"
                                                   << "N" << kTypedInsert;
    // Empty input stands for the Down key. As the field is clicked first, the row also shows that
    // clicking into a field begins no edit.
    QTest::newRow("arrow key changes nothing") << false << "OvcDbNumericField1"
                                               << "" << kBrowsing;
}

void TestMainWindow::inputBeginsEditing() {
    QFETCH(bool, empty);
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, layout);
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable(empty ? QList<LabelTableFixture::Row>{}
                               : QList<LabelTableFixture::Row>{LabelTableFixture::label(
                                     QStringLiteral("Alpha"), 1.5, 3, false)});
    QVERIFY(f->open());

    if (input == "click") {
        QRadioButton* laser = nullptr;
        for (QRadioButton* item : f->child("DBRadioGroup1")->findChildren<QRadioButton*>()) {
            if (item->text().startsWith(control))
                laser = item;
        }
        // If no item matched, laser is still null and the test stops here. It also has to be
        // checked already, since the point is a click that leaves the value as it was.
        QVERIFY(laser && laser->isChecked());
        QTest::mouseClick(laser, Qt::LeftButton);
        QVERIFY(laser->isChecked());
    } else {
        QWidget* target = f->child(control.toLatin1().constData());
        QTest::mouseClick(target, Qt::LeftButton);
        // Typing waits until the field really has the focus, so the keys meet the control in the
        // state a user would find it in.
        QTRY_COMPARE(f->focusName(), control);
        if (input.isEmpty())
            QTest::keyClick(target, Qt::Key_Down);
        else
            QTest::keyClicks(target, input);
    }
    QCOMPARE(f->layout(), layout);
}

void TestMainWindow::escapeCancels_data() {
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("layout");
    // Plain Esc cancels the edit; with Shift or Ctrl held the same key must leave it running. The
    // modifiers travel as an int and are turned back into flags in the test.
    QTest::newRow("Esc") << int(Qt::NoModifier) << kBrowsing;
    QTest::newRow("Shift+Esc") << int(Qt::ShiftModifier) << kEditing;
    QTest::newRow("Ctrl+Esc") << int(Qt::ControlModifier) << kEditing;
}

void TestMainWindow::escapeCancels() {
    QFETCH(int, modifiers);
    QFETCH(QString, layout);
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"))});
    QVERIFY(f->open());
    auto* name = f->child<QLineEdit>("DBEdit1");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, QStringLiteral("zz"));
    // Esc from another control of the window.
    QWidget* height = f->child("OvcDbNumericField3");
    QTest::mouseClick(height, Qt::LeftButton);
    QTRY_COMPARE(f->focusName(), QStringLiteral("OvcDbNumericField3"));
    QTest::keyClick(height, Qt::Key_Escape, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f->layout(), layout);
    // The name box is compared only after a cancel, when the typed "zz" must be gone. The stored
    // name is compared in both outcomes, since neither a cancel nor an ignored key may write.
    if (layout == kBrowsing)
        QCOMPARE(name->text(), QStringLiteral("Alpha"));
    QCOMPARE(f->table.storedNames(), QStringList{QStringLiteral("Alpha")});
}

void TestMainWindow::altKeysClickEnabledButtons_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<QString>("caption"); // of the window the key opens; empty: none
    QTest::addColumn<QString>("layout");  // after that window is closed by its close box

    QTest::newRow("Alt+H opens help through the button")
        << int(Qt::Key_H) << false << "Quorvel" << kBrowsing;
    QTest::newRow("Alt+H while editing") << int(Qt::Key_H) << true << "Quorvel" << kEditing;
    // Closing the add question still starts a new record, while closing the delete question below
    // goes back to browsing.
    QTest::newRow("Alt+A asks the add question")
        << int(Qt::Key_A) << false << "Information" << kInserting;
    QTest::newRow("Alt+D asks the delete question")
        << int(Qt::Key_D) << false << "Confirm" << kBrowsing;
    // An empty caption means the key must have no effect at all: no button goes down, no box opens
    // and the edit goes on.
    QTest::newRow("Alt+D while editing: button disabled")
        << int(Qt::Key_D) << true << "" << kEditing;
    QTest::newRow("Alt+X while editing: button disabled")
        << int(Qt::Key_X) << true << "" << kEditing;
}

void TestMainWindow::altKeysClickEnabledButtons() {
    QFETCH(int, key);
    QFETCH(bool, editing);
    QFETCH(QString, caption);
    QFETCH(QString, layout);
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"))});
    QVERIFY(f->open());
    if (editing) {
        QTest::mouseClick(f->child("DBEdit1"), Qt::LeftButton);
        QTest::keyClicks(f->child("DBEdit1"), QStringLiteral("x"));
    }
    // Counted apart from the menu action below: the Help menu's title also carries H as its
    // letter, so two things could answer Alt+H. The button must be clicked once and Contents1 not
    // triggered.
    QSignalSpy helpClicks(f->button("BitBtn1"), &QAbstractButton::clicked);
    // A button the key clicks goes down at once and is clicked a moment later.
    int pressed = 0;
    for (QAbstractButton* button : f->window->findChildren<QAbstractButton*>())
        connect(button, &QAbstractButton::pressed, this, [&pressed] { ++pressed; });
    QSignalSpy helpMenu(f->child<QAction>("Contents1"), &QAction::triggered);
    // Queued before the key is sent, because the box the key opens is modal. In the
    // disabled-button rows the answer stays unused.
    f->boxes->answer(QStringLiteral("close"));

    // The key goes to whatever has the focus, as it would from a keyboard, so the window itself
    // must find the button that owns the letter.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);

    if (caption.isEmpty()) {
        // That nothing happens cannot be waited for, so pending events are run first; a late press
        // or box would then show up in the two checks.
        DrainEvents();
        QCOMPARE(pressed, 0);
        QCOMPARE(f->boxes->captions(), QStringList());
    } else {
        QTRY_COMPARE(f->boxes->captions(), QStringList{caption});
    }
    QCOMPARE(helpMenu.count(), 0);
    if (key == Qt::Key_H)
        QCOMPARE(helpClicks.count(), 1);
    QCOMPARE(f->layout(), layout);
    if (editing) // the key is not typed into the name box that has the focus
        QCOMPARE(f->child<QLineEdit>("DBEdit1")->text(), QStringLiteral("Alphax"));
}

void TestMainWindow::exitPathsCloseWithoutSaving_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("editing");
    QTest::newRow("Exit button") << "BtnExit" << false;
    QTest::newRow("Alt+X") << "Alt+X" << false;
    QTest::newRow("File, Exit") << "Exit1" << false;
    QTest::newRow("close box") << "close" << false;
    // While editing, only the menu and the close box are tried. The Alt+X row of
    // altKeysClickEnabledButtons() shows that key doing nothing during an edit.
    QTest::newRow("File, Exit while editing") << "Exit1" << true;
    QTest::newRow("close box while editing") << "close" << true;
}

void TestMainWindow::exitPathsCloseWithoutSaving() {
    QFETCH(QString, path);
    QFETCH(bool, editing);
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"))});
    QVERIFY(f->open());
    if (editing) {
        auto* name = f->child<QLineEdit>("DBEdit1");
        QTest::mouseClick(name, Qt::LeftButton);
        QTest::keyClicks(name, QStringLiteral("Changed"));
        // Clicking another field takes the focus off the name box, so the changed name is no
        // longer just text in the focused control when the window closes.
        QTest::mouseClick(f->child("OvcDbNumericField1"), Qt::LeftButton);
    }
    if (path == "BtnExit")
        QTest::mouseClick(f->button("BtnExit"), Qt::LeftButton);
    else if (path == "Alt+X")
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::AltModifier);
    else if (path == "Exit1")
        f->child<QAction>("Exit1")->trigger();
    else
        f->window->close();

    // Alt+X clicks its button a moment after the key, so the window may still be visible when
    // control gets here.
    QTRY_VERIFY(!f->window->isVisible());
    QCOMPARE(f->boxes->captions(), QStringList());
    // The window goes before the table is read, so a write made during its destruction would be
    // caught too. The fixture stays, since the table belongs to it.
    f->window.reset();
    QCOMPARE(f->table.storedNames(), QStringList{QStringLiteral("Alpha")});
}

void TestMainWindow::menuIsTheSameInEveryState_data() {
    QTest::addColumn<QString>("state");
    QTest::newRow("browsing") << "browse";
    QTest::newRow("editing") << "edit";
    QTest::newRow("adding") << "insert";
    QTest::newRow("table not open") << "closed";
}

void TestMainWindow::menuIsTheSameInEveryState() {
    QFETCH(QString, state);
    f = std::make_unique<MainWindowFixture>();
    // No table is created for this state, so open() brings up the error box and needs its answer
    // ready.
    if (state == "closed")
        f->boxes->answer(QStringLiteral("Return"));
    else
        f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"))});
    QVERIFY(f->open());
    if (state == "edit") {
        QTest::mouseClick(f->child("DBEdit1"), Qt::LeftButton);
        QTest::keyClicks(f->child("DBEdit1"), QStringLiteral("x"));
        QCOMPARE(f->layout(), kEditing);
    } else if (state == "insert") {
        // The add question is answered with No, and the window must still end up in the inserting
        // layout before the menu is read.
        f->boxes->answer(QStringLiteral("click No"));
        QTest::mouseClick(f->button("BtnAdd"), Qt::LeftButton);
        QTRY_COMPARE(f->layout(), kInserting);
    }

    // Each menu and item as name, caption, and "off" for one disabled or with a shortcut key.
    QStringList menu;
    for (const QAction* title : f->child("MainMenu1")->actions()) {
        menu.append(title->menu()->objectName() + u' ' + title->text());
        for (const QAction* item : title->menu()->actions()) {
            // Three conditions share one mark because none of them may occur. Delete Label, for
            // example, must stay enabled during an edit, where Alt+D finds its button disabled;
            // otherwise its line would end in " off" and differ from the list below.
            const bool off =
                !item->isEnabled() || !item->isVisible() || !item->shortcut().isEmpty();
            menu.append(QStringLiteral("  %1 %2%3")
                            .arg(item->objectName(), item->isSeparator() ? "-" : item->text(),
                                 off ? " off" : ""));
        }
    }
    QCOMPARE(menu,
             (QStringList{"File1 &File", "  AddLabel1 &Add Label", "  DeleteLabel1 &Delete Label",
                          "  N2 -", "  Exit1 E&xit", "Help1 &Help", "  Contents1 &Contents",
                          "  N1 -", "  About1 &About"}));
}

void TestMainWindow::lengthSpunToHundredIsStoredAsShown() {
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"), 99.99)});
    QVERIFY(f->open());
    QWidget* spinner = f->child("OvcSpinner6"); // width
    // A point 2 pixels below the top edge, halfway across, hits the part that counts up. One click
    // has to take 99.99 to 100.00, a text one character longer than before.
    QTest::mouseClick(spinner, Qt::LeftButton, {}, QPoint(spinner->width() / 2, 2));
    auto* width = f->child<QLineEdit>("OvcDbNumericField4");
    QTRY_COMPARE(width->text(), QStringLiteral("100.00"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    // Index 4 is the width, the same pairing of OvcDbNumericField4 and column that
    // overwriteModeTypesOverADigit_data() uses.
    QCOMPARE(f->table.storedRows().value(0).value(4).toDouble(), 100.0);
}

void TestMainWindow::overwriteModeTypesOverADigit_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("column"); // of the stored row
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("stored");
    // The field name serves twice, as the row's title in the test output and as the control to
    // look up.
    const auto row = [](const char* field, int column, const char* text, double stored) {
        QTest::newRow(field) << field << column << text << stored;
    };
    row("OvcDbNumericField1", 1, "2.65", 2.65);
    row("OvcDbNumericField2", 2, "2.65", 2.65);
    row("OvcDbNumericField3", 3, "2.65", 2.65);
    row("OvcDbNumericField4", 4, "2.65", 2.65);
    row("OvcDbNumericField5", 5, "2.65", 2.65);
    // This field's text ends in a blank, which the test takes as its sign to move the cursor one
    // step further left.
    row("OvcDbNumericField6", 6, "2.65 ", 2.65);
    row("OvcDbNumericField7", 7, "25", 25);
    row("OvcDbNumericField8", 8, "25", 25);
}

// The digit before the last is typed over once Insert has switched the field to overwrite.
void TestMainWindow::overwriteModeTypesOverADigit() {
    QFETCH(QString, field);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(double, stored);
    f = std::make_unique<MainWindowFixture>();
    // One label serves all rows: 2.63 goes into the six length fields and 23 into the two counts.
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"), 2.63, 23)});
    QVERIFY(f->open());
    auto* entry = f->child<QLineEdit>(field.toLatin1().constData());
    QTest::mouseClick(entry, Qt::LeftButton);
    // End and Left put the cursor in front of the last digit. For "2.63" that is position 3, so
    // typing 5 over the 3 gives "2.65"; had it been inserted, the text would be "2.653". For "2.63
    // " End gives 5, and two steps left reach the same 3.
    QTest::keyClick(entry, Qt::Key_End);
    QTest::keyClick(entry, Qt::Key_Left);
    if (text.endsWith(u' '))
        QTest::keyClick(entry, Qt::Key_Left);

    QTest::keyClick(entry, Qt::Key_Insert);
    QCOMPARE(f->layout(), kBrowsing); // the key begins no edit
    QTest::keyClick(entry, Qt::Key_5);

    QCOMPARE(entry->text(), text);
    QCOMPARE(f->layout(), kEditing);
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    QCOMPARE(f->table.storedRows().value(0).value(column).toDouble(), stored);
}

void TestMainWindow::clickThatTakesNoFocusLeavesIt_data() {
    QTest::addColumn<QString>("spot");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QString>("text"); // of the field after the click
    // The spinner is the one spot that changes the text: the typed -5 ends as 0.00, with no error
    // box and the focus still in the field.
    QTest::newRow("its spinner steps what the field holds")
        << "OvcSpinner1" << QPoint(8, 4) << "0.00";
    QTest::newRow("editing panel") << "Panel1" << QPoint(5, 5) << "-5";
    QTest::newRow("group box") << "GroupBox1" << QPoint(5, 50) << "-5";
    QTest::newRow("printer type, beside its items") << "DBRadioGroup1" << QPoint(4, 38) << "-5";
    QTest::newRow("covering panel") << "PnlHide" << QPoint(5, 380) << "-5";
    QTest::newRow("caption") << "Label2" << QPoint(2, 2) << "-5";
}

// A failing value in the focused field: a click that moved the focus would run its check.
void TestMainWindow::clickThatTakesNoFocusLeavesIt() {
    QFETCH(QString, spot);
    QFETCH(QPoint, point);
    QFETCH(QString, text);
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"), 1.5)});
    QVERIFY(f->open());
    auto* side = f->child<QLineEdit>("OvcDbNumericField1");
    QTest::mouseClick(side, Qt::LeftButton);
    // With the old text selected, the typed -5 replaces it instead of being added to it.
    side->selectAll();
    QTest::keyClicks(side, QStringLiteral("-5"));

    QTest::mouseClick(f->child(spot.toLatin1().constData()), Qt::LeftButton, {}, point);
    // Runs whatever the click has posted, so a delayed change of focus or its error box would be
    // seen by the checks below.
    QCoreApplication::processEvents();

    QCOMPARE(f->boxes->texts(), QStringList());
    QCOMPARE(f->focusName(), QStringLiteral("OvcDbNumericField1"));
    QCOMPARE(side->text(), text);
}

void TestMainWindow::tabOrder() {
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable({LabelTableFixture::label(QStringLiteral("Alpha"))});
    QVERIFY(f->open());
    QTRY_COMPARE(f->focusName(), QStringLiteral("DBGridLbl"));
    // Starting from the grid, one Tab for each entry makes a full round, which is why the grid
    // comes last.
    const QStringList order{"DBEdit1",
                            "OvcDbNumericField1",
                            "OvcDbNumericField2",
                            "OvcDbNumericField3",
                            "OvcDbNumericField4",
                            "OvcDbNumericField5",
                            "OvcDbNumericField6",
                            "OvcDbNumericField7",
                            "OvcDbNumericField8",
                            "DBRadioGroup1",
                            "BtnExit", // Save and Cancel are disabled while browsing
                            "BitBtn1",
                            "BtnAdd",
                            "BtnDelete",
                            "DBGridLbl"};
    QStringList visited;
    for (qsizetype i = 0; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        // The focus may sit on a child of the listed control, such as a radio button inside
        // DBRadioGroup1, so the search climbs to the nearest listed ancestor. If there is none, an
        // empty name is recorded and the comparison fails.
        while (focus && !order.contains(focus->objectName()))
            focus = focus->parentWidget();
        visited.append(focus ? focus->objectName() : QString());
    }
    QCOMPARE(visited, order);
    // Passing through the number fields without typing must not set off a complaint about their
    // values.
    QCOMPARE(f->boxes->captions(), QStringList());
}

void TestMainWindow::buttonsShowTheProgramsGlyphs_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("glyph");
    QTest::newRow("save") << "BtnSave"
                          << ":/glyphs/save.png";
    QTest::newRow("cancel") << "BtnCancel"
                            << ":/glyphs/cancel.png";
    QTest::newRow("help") << "BitBtn1"
                          << ":/glyphs/help.png";
    QTest::newRow("exit") << "BtnExit"
                          << ":/glyphs/exit.png";
}

void TestMainWindow::buttonsShowTheProgramsGlyphs() {
    QFETCH(QString, button);
    QFETCH(QString, glyph);
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable();
    QVERIFY(f->open());
    // Both sides are turned into images so that the comparison is by content and not by pixmap
    // object.
    QCOMPARE(f->child<TBitBtn>(qPrintable(button))->Glyph().toImage(), QPixmap(glyph).toImage());
}

void TestMainWindow::globalWindowIsClearedWhenItGoes() {
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable();
    QVERIFY(f->open());
    // The global is pointed at the fixture's window by hand. Destroying that window has to set it
    // back to null, or code that tests the pointer would go on to use a dead window.
    FrmLabelm = f->window.get();
    f->window.reset();
    QVERIFY(FrmLabelm == nullptr);
}

QTEST_MAIN(TestMainWindow)
#include "TestMainWindow.moc"
