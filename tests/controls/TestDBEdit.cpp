/*
 * Tests how a TDBEdit bound to a table's "Label Name" field moves between browsing, editing and
 * inserting, and when its text reaches the field. Each test builds a NameBox with the starting
 * records, opens the table, focuses the box and sends real key or menu events, then compares the
 * table's state and the text. The table starts closed, so a test has to open it itself or through
 * Prevent. The clipboard is reset before each test, since several of them paste.
 */
#include "ControlWindow.h"
#include "LabelFixture.h"
#include "ReadOnlyTable.h"
#include "controls/TDBEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

// Lets a TDataSetState be a column of the data tables, whose values pass through Qt's metatype
// system.
Q_DECLARE_METATYPE(TDataSetState)

namespace {

// The name box bound to "Label Name" of a fixture's table, in a window of its own.
struct NameBox {
    // The box is bound while the table is still closed, so the tests also cover a box that picks
    // up its record when the table opens.
    explicit NameBox(const QStringList& names)
        : fixture(names)
        , window(edit) {
        edit->setDataSource(&fixture.source);
        edit->setDataField(QStringLiteral("Label Name"));
    }

    // Focuses the box with the caret at the end of its text and nothing selected.
    bool Focus() {
        if (!window.ShowActive())
            return false;
        edit->setFocus(Qt::OtherFocusReason);
        // Moving to the end without marking drops any selection, so a typed letter is added to the
        // text instead of replacing it.
        edit->end(false);
        return edit->hasFocus();
    }

    // The order of these members matters: edit must exist before window takes it, and destruction
    // runs backwards, so the window and the box in it go before the fixture's data source.
    LabelFixture fixture;
    TDBEdit* edit = new TDBEdit;
    ControlWindow window;
};

// How a table can be that no input may begin to edit.
void Prevent(NameBox& box, const QString& how) {
    // Any other word, such as "closed", matches neither test and leaves the table unopened.
    if (how == QLatin1String("read-only"))
        OpenReadOnly(box.fixture);
    if (how == QLatin1String("auto-edit off")) {
        box.fixture.source.setAutoEdit(false);
        box.fixture.table.Open();
    }
}

// Chooses an item of the box's context menu as a user does.
void ChooseFromContextMenu(TDBEdit* edit, const QString& item) {
    const QPoint inside = edit->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside));
    // sendEvent returns once the box has handled the event, so the menu can be looked up on the
    // next line.
    QApplication::sendEvent(edit, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // A failed QVERIFY leaves just this helper, not the test that called it, so callers check
    // currentTestFailed afterwards.
    QVERIFY(menu != nullptr);
    // The ampersand that marks the accelerator is removed first, and the start of the text is
    // compared because a shortcut may follow the name.
    for (QAction* action : menu->actions())
        if (action->text().remove(QLatin1Char('&')).startsWith(item))
            menu->setActiveAction(action);
    QVERIFY(menu->activeAction() != nullptr);
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
}

} // namespace

class TestDBEdit : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and data row, so a paste adds exactly one Z: "Alpha" becomes
    // "AlphaZ".
    void init() { QGuiApplication::clipboard()->setText(QStringLiteral("Z")); }

    void keysBeginAnEdit_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<TDataSetState>("state");
        QTest::addColumn<QString>("text");
        const auto edit = TDataSetState::dsEdit;
        const auto browse = TDataSetState::dsBrowse;
        QTest::newRow("letter") << QKeyCombination(Qt::Key_X) << edit << "Alphax";
        QTest::newRow("space") << QKeyCombination(Qt::Key_Space) << edit << "Alpha ";
        QTest::newRow("backspace") << QKeyCombination(Qt::Key_Backspace) << edit << "Alph";
        // Delete at the end of the text removes nothing but still begins an edit; what counts is
        // the kind of key, not its effect. Ctrl+X with nothing selected is the same case.
        QTest::newRow("delete at the end") << QKeyCombination(Qt::Key_Delete) << edit << "Alpha";
        QTest::newRow("ctrl+v") << QKeyCombination(Qt::ControlModifier, Qt::Key_V) << edit
                                << "AlphaZ";
        QTest::newRow("shift+insert")
            << QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert) << edit << "AlphaZ";
        QTest::newRow("ctrl+x, nothing selected")
            << QKeyCombination(Qt::ControlModifier, Qt::Key_X) << edit << "Alpha";
        // From here on the keys move, copy, select or do nothing to the text, so the table has to
        // stay in browse state.
        QTest::newRow("left") << QKeyCombination(Qt::Key_Left) << browse << "Alpha";
        QTest::newRow("home") << QKeyCombination(Qt::Key_Home) << browse << "Alpha";
        QTest::newRow("ctrl+c") << QKeyCombination(Qt::ControlModifier, Qt::Key_C) << browse
                                << "Alpha";
        QTest::newRow("ctrl+a") << QKeyCombination(Qt::ControlModifier, Qt::Key_A) << browse
                                << "Alpha";
        QTest::newRow("insert") << QKeyCombination(Qt::Key_Insert) << browse << "Alpha";
        QTest::newRow("f2") << QKeyCombination(Qt::Key_F2) << browse << "Alpha";
        // The letter goes with Alt, so it must neither be typed nor begin an edit.
        QTest::newRow("alt+letter, an accelerator")
            << QKeyCombination(Qt::AltModifier, Qt::Key_Q) << browse << "Alpha";
    }

    void keysBeginAnEdit() {
        QFETCH(QKeyCombination, key);
        QFETCH(TDataSetState, state);
        QFETCH(QString, text);
        NameBox box({"Alpha", "Bravo"});
        box.fixture.table.Open();
        QVERIFY(box.Focus());
        QTest::keyClick(box.edit, key.key(), key.keyboardModifiers());
        QCOMPARE(box.fixture.table.State(), state);
        QCOMPARE(box.edit->text(), text);
    }

    // With no record to edit, the first letter has to start a new one, and that letter must be
    // kept: all of "Avery" is expected.
    void firstKeyInAnEmptyTableInserts() {
        NameBox box({});
        box.fixture.table.Open();
        QVERIFY(box.Focus());
        QTest::keyClicks(box.edit, "Avery");
        QCOMPARE(box.fixture.table.State(), TDataSetState::dsInsert);
        QCOMPARE(box.edit->text(), QString("Avery"));
    }

    void contextMenuCutAndPasteBeginAnEdit_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("text");
        QTest::newRow("paste") << "Paste"
                               << "AlphaZ";
        QTest::newRow("cut") << "Cut"
                             << "";
    }

    void contextMenuCutAndPasteBeginAnEdit() {
        QFETCH(QString, item);
        QFETCH(QString, text);
        NameBox box({"Alpha"});
        box.fixture.table.Open();
        QVERIFY(box.Focus());
        // Cut needs a selection to work on, while Paste relies on the caret that Focus left at the
        // end.
        if (item == QLatin1String("Cut"))
            box.edit->selectAll();
        ChooseFromContextMenu(box.edit, item);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(box.fixture.table.State(), TDataSetState::dsEdit);
        QCOMPARE(box.edit->text(), text);
    }

    void inputIgnoredWhenEditCannotBegin_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<TDataSetState>("state");
        QTest::addColumn<QString>("text");
        // A closed table has no current record, so the box is blank; the other two rows show
        // "Alpha" and must keep it.
        QTest::newRow("closed") << "closed" << TDataSetState::dsInactive << "";
        QTest::newRow("read-only") << "read-only" << TDataSetState::dsBrowse << "Alpha";
        QTest::newRow("auto-edit off") << "auto-edit off" << TDataSetState::dsBrowse << "Alpha";
    }

    void inputIgnoredWhenEditCannotBegin() {
        QFETCH(QString, how);
        QFETCH(TDataSetState, state);
        QFETCH(QString, text);
        NameBox box({"Alpha"});
        Prevent(box, how);
        QVERIFY(box.Focus());
        // Typing, Backspace, the paste shortcut and the menu's Paste are tried in turn, and none
        // may change the text or the state.
        QTest::keyClicks(box.edit, "xy");
        QTest::keyClick(box.edit, Qt::Key_Backspace);
        QTest::keyClick(box.edit, Qt::Key_V, Qt::ControlModifier);
        ChooseFromContextMenu(box.edit, QStringLiteral("Paste"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(box.fixture.table.State(), state);
        QCOMPARE(box.edit->text(), text);
    }

    void acceptsAtMostTheFieldSize() {
        NameBox box({});
        box.fixture.table.Open();
        QCOMPARE(box.edit->maxLength(), 40);
        QVERIFY(box.Focus());
        // Typing 45 letters into a field of 40 drops the last five, and what fits is kept.
        QTest::keyClicks(box.edit, QString(45, QLatin1Char('w')));
        QCOMPARE(box.edit->text(), QString(40, QLatin1Char('w')));
    }

    void writesTheFieldWhenTheFocusLeavesAfterAChange_data() {
        QTest::addColumn<QKeyCombination>("key");
        QTest::addColumn<bool>("written");
        QTest::newRow("changed") << QKeyCombination(Qt::Key_X) << true;
        // Delete at the end begins an edit without changing the text, so leaving the box must not
        // mark the record as modified.
        QTest::newRow("unchanged") << QKeyCombination(Qt::Key_Delete) << false;
    }

    void writesTheFieldWhenTheFocusLeavesAfterAChange() {
        QFETCH(QKeyCombination, key);
        QFETCH(bool, written);
        NameBox box({"Alpha"});
        box.fixture.table.Open();
        QVERIFY(box.Focus());
        QTest::keyClick(box.edit, key.key(), key.keyboardModifiers());
        // Tab moves the focus to the window's other edit box, and that is the moment at which a
        // changed text is written.
        QTest::keyClick(box.edit, Qt::Key_Tab);
        QVERIFY(box.window.Other->hasFocus());
        QCOMPARE(box.fixture.table.Modified(), written);
        // Holds in both rows: the field and the box agree on "Alphax" after a change and on
        // "Alpha" without one.
        QCOMPARE(box.fixture.name->AsString(), box.edit->text());
    }

    void postWritesTheTextStillBeingTyped() {
        NameBox box({"Alpha"});
        box.fixture.table.Open();
        QVERIFY(box.Focus());
        QTest::keyClicks(box.edit, " Mini");
        // The focus has not left the box, so Post itself must fetch the pending text before it
        // stores the record.
        box.fixture.table.Post();
        QCOMPARE(box.fixture.StoredNames(), QStringList{"Alpha Mini"});
        QVERIFY(box.edit->hasFocus());
    }

    void settingADifferentTextCountsAsInput_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("different") << "Avery 5160" << QStringList{"Avery 5160"};
        QTest::newRow("same") << "alpha" << QStringList{"alpha"};
    }

    void settingADifferentTextCountsAsInput() {
        QFETCH(QString, text);
        QFETCH(QStringList, stored);
        NameBox box({"alpha"});
        box.fixture.table.Open();
        // The edit is begun by hand, so this test is about enterText passing its text on, not
        // about it starting an edit.
        box.fixture.table.Edit();
        box.edit->enterText(text);
        QCOMPARE(box.edit->text(), text);
        box.fixture.table.Post();
        QCOMPARE(box.fixture.StoredNames(), stored);
    }

    void showsTheCurrentRecord() {
        NameBox box({"Alpha", "Bravo"});
        // The box is blank before the table opens and again after it closes, so no text of an
        // earlier record may linger.
        QCOMPARE(box.edit->text(), QString());
        box.fixture.table.Open();
        QCOMPARE(box.edit->text(), QString("Alpha"));
        box.fixture.table.Next();
        QCOMPARE(box.edit->text(), QString("Bravo"));
        box.fixture.table.Close();
        QCOMPARE(box.edit->text(), QString());
    }
};

// The moc output is included after the class, which it needs to see in full.
QTEST_MAIN(TestDBEdit)
#include "TestDBEdit.moc"
