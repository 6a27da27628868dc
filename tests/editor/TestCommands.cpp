/*
 * Drives the main window with mouse clicks, key presses and menu actions over a label table made
 * for each test, then checks the boxes it raised, its enabled controls and the rows read back from
 * the table. A test creates its table first and opens the window second, since the window opens
 * the table while it is being built. Answers to modal boxes are queued before the command that
 * raises them, because such a box holds up the command until it closes. The fixture in f is shared
 * by the helpers and dropped after each data row, while the application object lasts for the whole
 * run.
 */
#include "MainWindowFixture.h"

#include "Resources.h"
#include "StockGlyphs.h"
#include "controls/TDBGrid.h"
#include "controls/TOvcNotebook.h"
#include "forms/Application.h"
#include "support/DrainEvents.h"
#include "support/FixtureCheck.h"
#include "support/ScreenFit.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>

namespace {

using Row = LabelTableFixture::Row;

// The boxes' texts are compared whole, so these strings must match the program's wording to the
// letter. With no current label the name put in for %1 is empty and the question ends in "label:
// ?".
const QString kDuplicateQuestion =
    QStringLiteral("Do you want to duplicate the current label: %1?");
const QString kEmptyName = QStringLiteral("You must enter a name for the new label.");
const QString kExists =
    QStringLiteral("Label Already Exists. You Cannot Save This Label Definition With This Name.");
const QString kDeleteQuestion = QStringLiteral("Delete this label. Are you sure?");

// The row a new label is stored as when nothing was copied and just its name was typed. Position 0
// is the name, 1 to 6 are lengths, 7 and 8 are counts and 9 is the printer type. The lengths at 3
// and 4 start at 0.01 instead of 0, as 0.00 is below the range of the height at 3.
Row blankLabel(const QString& name) {
    return {name, 0.0, 0.0, 0.01, 0.01, 0.0, 0.0, 1, 1, false};
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot ending in _data fills the
// table for the slot of the same name, which then runs once per row; initTestCase and cleanup are
// called by their names. The helpers below are plain members, so they are not taken for tests.
class TestCommands : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void addLabel_data();
    void addLabel();
    void duplicateCopiesWhatTheFieldsShow_data();
    void duplicateCopiesWhatTheFieldsShow();
    void duplicateQuestionFitsTheScreen();
    void countBeyond32Bits_data();
    void countBeyond32Bits();
    void addWithoutCurrentLabel_data();
    void addWithoutCurrentLabel();
    void addWhileLabelPending_data();
    void addWhileLabelPending();
    void saveName_data();
    void saveName();
    void editedLabelIsStoredOnlyBySave();
    void saveRefused_data();
    void saveRefused();
    void cancel_data();
    void cancel();
    void deleteLabel_data();
    void deleteLabel();
    void anotherProgramChangesTheLabel_data();
    void anotherProgramChangesTheLabel();
    void deleteAfterAStaleClick();
    void listShowsWhatAnotherProgramAdded_data();
    void listShowsWhatAnotherProgramAdded();
    void typingSurvivesTheWindowBecomingActive();
    void damagedFileReportedOnce();
    void helpAndAboutLeaveLabelPending_data();
    void helpAndAboutLeaveLabelPending();
    void helpAndAboutOpenAFreshWindow_data();
    void helpAndAboutOpenAFreshWindow();

private:
    // Opens the window over these labels with `current` selected.
    void open(const QList<Row>& rows, const QString& current = {});
    void select(const QString& name);
    void typeInto(const char* control, const QString& text);
    void add(const QString& answer, bool fromMenu = false);
    // Reads the name box and not the list, so while a label is being edited this is the text typed
    // so far, and it is empty for a new label.
    QString current() const { return f->child<QLineEdit>("DBEdit1")->text(); }
    // Gives -1 when the list has no current row.
    int currentRow() const { return f->child<TDBGrid>("DBGridLbl")->currentIndex().row(); }
    int listRows() const { return f->child<TDBGrid>("DBGridLbl")->model()->rowCount(); }

    // Null between tests; open() or the test itself must fill it before another helper is used.
    std::unique_ptr<MainWindowFixture> f;
    std::unique_ptr<TApplication> application;
};

// Runs once before the first test, so the resources, glyphs and application object are in place
// before a window is built.
void TestCommands::initTestCase() {
    InitResources();
    UseProgramStockGlyphs();
    application = std::make_unique<TApplication>();
    // damagedFileReportedOnce expects this title as the caption of its box, so the two strings
    // must change together.
    application->setTitle(QStringLiteral("Quorvel"));
}

// Runs after each data row, also after a failed one. The fixture's members go in reverse order of
// declaration, so the window is destroyed while the responder and the table still exist.
void TestCommands::cleanup() {
    f.reset();
}

// Suits tests whose window opens without a box. A test that expects an open failure or needs a
// hand-made table builds the fixture itself. An empty `current` leaves the selection as the window
// set it.
void TestCommands::open(const QList<Row>& rows, const QString& current) {
    f = std::make_unique<MainWindowFixture>();
    f->table.createTable(rows);
    Require(f->open(), QStringLiteral("the main window takes input"));
    if (!current.isEmpty())
        select(current);
}

// Looks the name up in the list's model, not in the table, so it can click a row that another
// program has already removed. The comparison is exact, including case, and the row has to be in
// view for the click to land on it.
void TestCommands::select(const QString& name) {
    auto* grid = f->child<TDBGrid>("DBGridLbl");
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        const QModelIndex index = grid->model()->index(row, 0);
        if (index.data().toString() == name) {
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->visualRect(index).center());
            // The name box following the click is the sign that the whole window has moved to the
            // label. If the label was current already, the wait ends at once.
            Require(QTest::qWaitFor([&] { return current() == name; }),
                    QStringLiteral("a click makes %1 the current label").arg(name));
            return;
        }
    }
    // Reached only when no row matched, as the loop returns after its first click.
    Require(false, QStringLiteral("no label %1 in the list").arg(name));
}

// Replaces the control's text by real key presses, so that the window sees an edit begin just as
// it does for a user. Empty text presses no key: the old text then stays, selected, and the caller
// has to delete it.
void TestCommands::typeInto(const char* control, const QString& text) {
    // Fails while a modal box is still up, so a box that nobody expected is noticed here and does
    // not swallow the keys.
    Require(f->active(), QStringLiteral("the main window takes input"));
    auto* edit = f->child<QLineEdit>(control);
    QTest::mouseClick(edit, Qt::LeftButton);
    Require(QTest::qWaitFor([&] { return edit->hasFocus(); }),
            QStringLiteral("a click gives %1 the focus").arg(QLatin1String(control)));
    edit->selectAll();
    for (const QChar ch : text) {
        if (ch.unicode() < 0x80) {
            QTest::keyClick(edit, ch.toLatin1());
        } else {
            // QTest's key tables know ASCII only; a letter such as é comes as its text.
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        }
    }
}

// Starts a new label from the button or the menu and answers the duplicate question. It waits for
// the queue to be empty, so it suits cases where the question is the one box to come; tests that
// queue a spare answer trigger the action themselves.
void TestCommands::add(const QString& answer, bool fromMenu) {
    f->boxes->answer(answer);
    if (fromMenu)
        f->child<QAction>("AddLabel1")->trigger();
    else
        QTest::mouseClick(f->button("BtnAdd"), Qt::LeftButton);
    Require(QTest::qWaitFor([&] { return f->boxes->pendingAnswers() == 0; }),
            QStringLiteral("the duplicate question is answered"));
}

// Esc and the close box differ here: Esc counts as No and gives a blank label, while the close box
// counts as Yes and copies the current one.
void TestCommands::addLabel_data() {
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("duplicate");
    QTest::newRow("No") << "click No" << false;
    QTest::newRow("Esc answers No") << "Esc" << false;
    QTest::newRow("Enter answers Yes") << "Return" << true;
    QTest::newRow("close box duplicates") << "close" << true;
    QTest::newRow("letter y duplicates") << "Y" << true;
    QTest::newRow("letter n adds a blank label") << "N" << false;
}

// Beta is row 1 of three. The new label pushes in at row 1, making four rows, and once saved as
// Delta it moves to row 2 of Alpha, Beta, Delta, Gamma. A blank and a copied label take the same
// path and differ only in the values stored.
void TestCommands::addLabel() {
    QFETCH(QString, answer);
    QFETCH(bool, duplicate);
    open({LabelTableFixture::label("Alpha", 1.0, 2, false),
          LabelTableFixture::label("Beta", 2.5, 4, true),
          LabelTableFixture::label("Gamma", 3.0, 6, false)},
         QStringLiteral("Beta"));

    add(answer);

    QCOMPARE(f->boxes->captions(), QStringList{QStringLiteral("Information")});
    QCOMPARE(f->boxes->texts(), QStringList{kDuplicateQuestion.arg("Beta")});
    QCOMPARE(f->layout(), kInserting);
    QCOMPARE(listRows(), 4);
    QCOMPARE(currentRow(), 1); // the new row takes the selected row's place
    // The name stays empty even after Yes, so a copy needs a name of its own before it can be
    // saved.
    QCOMPARE(current(), QString());

    typeInto("DBEdit1", QStringLiteral("delta"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    QCOMPARE(current(), QStringLiteral("Delta"));
    QCOMPARE(currentRow(), 2); // key order once stored
    // A copy repeats Beta's 2.5 in all six lengths, 4 in both counts and its printer type. The
    // typed "delta" has its first letter raised by the save.
    const Row expected =
        duplicate ? Row{"Delta", 2.5, 2.5, 2.5, 2.5, 2.5, 2.5, 4, 4, true} : blankLabel("Delta");
    QCOMPARE(f->table.storedRows().value(2), expected);
}

// A copy is made from what the fields display, not from the stored values, so rounding and range
// limits leave their mark on it. The source label itself may hold values that the fields would
// refuse.
void TestCommands::duplicateCopiesWhatTheFieldsShow_data() {
    QTest::addColumn<Row>("source");
    QTest::addColumn<Row>("copy");
    // Halves round away from zero here: 10.125 becomes 10.13 and 0.005 becomes 0.01, while 1.23456
    // becomes 1.23.
    QTest::newRow("lengths as shown, two decimals")
        << Row{"Src", 1.23456, 10.125, 1.23456, 10.125, 0.005, 99.99, 3, 7, true}
        << Row{"Copy", 1.23, 10.13, 1.23, 10.13, 0.01, 99.99, 3, 7, true};
    // A value out of range falls back to the field's starting value and not to the nearest limit:
    // 150.0 becomes 0.01, just as 0.0 does at position 4's neighbour. The first two lengths accept
    // zero, so -1.0 and an empty value become 0.0 there.
    QTest::newRow("out of range or empty lengths")
        << Row{"Src", -1.0, QVariant(), 0.0, 150.0, 0.5, 0.5, 2, 2, false}
        << Row{"Copy", 0.0, 0.0, 0.01, 0.01, 0.5, 0.5, 2, 2, false};
    QTest::newRow("counts at the top of the fields' range")
        << Row{"Src", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 100, 100, true}
        << Row{"Copy", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 100, 100, true};
    // Both 0 and 101 become 1, so the upper count is not cut down to 100. An empty printer type is
    // copied as false.
    QTest::newRow("counts outside the fields' range, no printer type")
        << Row{"Src", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0, 101, QVariant()}
        << Row{"Copy", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1, 1, false};
    QTest::newRow("empty counts") << Row{"Src", 1.0, 1.0,        1.0,        1.0,
                                         1.0,   1.0, QVariant(), QVariant(), true}
                                  << Row{"Copy", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1, 1, true};
}

// "Copy" sorts before "Src", so the copy is the first stored row. The single caption shows that
// copying and saving raised no range report, even for a source with values out of range.
void TestCommands::duplicateCopiesWhatTheFieldsShow() {
    QFETCH(Row, source);
    QFETCH(Row, copy);
    open({source}, QStringLiteral("Src"));
    add(QStringLiteral("click Yes"));
    typeInto("DBEdit1", QStringLiteral("Copy"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->boxes->captions(), QStringList{QStringLiteral("Information")});
    QCOMPARE(f->layout(), kBrowsing);
    QCOMPARE(f->table.storedRows().value(0), copy);
}

// A file made by another tool may hold a name far longer than the field: the question still
// fits the screen and shows both ends of the name.
void TestCommands::duplicateQuestionFitsTheScreen() {
    // Two different letters make the ends of the name recognisable when its middle is left out.
    const QString name = QString(5000, QLatin1Char('A')) + QString(5000, QLatin1Char('Z'));
    f = std::make_unique<MainWindowFixture>();
    f->table.createHandMadeTable({LabelTableFixture::label(name)});
    QVERIFY(f->open());

    // Starts as a fault, so the test also fails if no box ever comes up to be measured.
    QString fault = QStringLiteral("no box");
    f->boxes->inspectEach([&](QWidget* box) { fault = ScreenFitFault(box); });
    add(QStringLiteral("click No"));

    QCOMPARE(fault, QString());
    const QString shown = f->boxes->texts().value(0);
    // chopped(5) takes "AAAA?" off again, which leaves the words before the name as the expected
    // start. The end is checked by the last letters of the name together with the question mark.
    QVERIFY2(shown.startsWith(kDuplicateQuestion.arg("AAAA").chopped(5)), qPrintable(shown));
    QVERIFY2(shown.endsWith("ZZZZ?"), qPrintable(shown));
    QCOMPARE(f->layout(), kInserting);
}

// Cut to 32 bits, 2^32 + 2 would turn into 2, a count within the fields' range, and -2^32 - 3 into
// -3. Such values show a narrowing that would otherwise look like an ordinary count.
void TestCommands::countBeyond32Bits_data() {
    QTest::addColumn<qint64>("across");
    QTest::newRow("9999999999") << Q_INT64_C(9999999999);
    QTest::newRow("2^32 + 2") << Q_INT64_C(4294967298);
    QTest::newRow("-2^32 - 3") << Q_INT64_C(-4294967299);
}

// A file made by another tool may hold a count that no 32-bit field holds: it shows as stored,
// stays stored as it was when another field is saved, and a copy takes no part of it.
void TestCommands::countBeyond32Bits() {
    QFETCH(qint64, across);
    Row source = LabelTableFixture::label("Alpha", 1.0, 3);
    // Position 7 is the count that OvcDbNumericField7 shows.
    source[7] = across;
    f = std::make_unique<MainWindowFixture>();
    f->table.createHandMadeTable({source});
    QVERIFY(f->open());
    QCOMPARE(f->child<QLineEdit>("OvcDbNumericField7")->text(), QString::number(across));

    typeInto("OvcDbNumericField3", QStringLiteral("2.5"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    // Only the length typed into OvcDbNumericField3 may differ from the source row. The count has
    // to survive the save in full, although its own field could not take it as input.
    Row saved = source;
    saved[3] = 2.5;
    QCOMPARE(f->table.storedRows(), QList<Row>{saved});
    QCOMPARE(f->child<QLineEdit>("OvcDbNumericField7")->text(), QString::number(across));

    add(QStringLiteral("click Yes"));
    typeInto("DBEdit1", QStringLiteral("Copy"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    // "Copy" sorts after "Alpha", so it is row 1. Its count is 1, the value used for a count
    // outside the range, and not the low half of the large number.
    QCOMPARE(f->table.storedRows().value(1).value(7), QVariant(1));
    // The one box is the duplicate question: saving the label with the oversized count reported
    // nothing.
    QCOMPARE(f->boxes->texts().size(), 1);
}

// The question comes first whatever the state of the table, with an empty name in it. On a closed
// table either answer then leads to the error, and the window keeps the layout it had after the
// failed open.
void TestCommands::addWithoutCurrentLabel_data() {
    QTest::addColumn<bool>("tableExists");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("layout");
    const QString question = kDuplicateQuestion.arg(QString());
    const QString closed = QStringLiteral("Cannot perform this operation on a closed dataset.");
    QTest::newRow("empty table, Yes") << true << "click Yes" << QStringList{question} << kInserting;
    QTest::newRow("empty table, No") << true << "click No" << QStringList{question} << kInserting;
    QTest::newRow("closed table, Yes")
        << false << "click Yes" << QStringList{question, closed} << kOpenFailed;
    QTest::newRow("closed table, No")
        << false << "click No" << QStringList{question, closed} << kOpenFailed;
}

void TestCommands::addWithoutCurrentLabel() {
    QFETCH(bool, tableExists);
    QFETCH(QString, answer);
    QFETCH(QStringList, texts);
    QFETCH(QString, layout);
    f = std::make_unique<MainWindowFixture>();
    if (tableExists)
        f->table.createTable();
    else
        f->boxes->answer(QStringLiteral("Return")); // the open failure
    QVERIFY(f->open());
    // Leaves the report of the failed open out of the comparison below.
    const int openBoxes = f->boxes->texts().size();
    // The second answer is for the closed-table error and stays queued when the table is open. The
    // test therefore waits for the expected texts and not for an empty queue, which is why add()
    // is not used.
    f->boxes->answer(answer).answer(QStringLiteral("Return"));
    f->child<QAction>("AddLabel1")->trigger();
    QTRY_COMPARE(f->boxes->texts().mid(openBoxes), texts);
    QCOMPARE(f->layout(), layout);
    if (tableExists) {
        typeInto("DBEdit1", QStringLiteral("First"));
        QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
        QCOMPARE(f->table.storedRows(), QList<Row>{blankLabel("First")});
    }
}

// After the question is answered, the pending label is dealt with before a new one is begun:
// stored, cancelled or refused. A refusal keeps the pending label, so the first row ends in
// kInserting with the old unnamed label, whereas the second and third end there with a new one.
void TestCommands::addWhileLabelPending_data() {
    QTest::addColumn<QString>(
        "pending"); // "added", "edited", "untouched edit", "edited to a taken name"
    QTest::addColumn<QStringList>("texts"); // after the duplicate question
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("layout");
    QTest::newRow("added label without a name")
        << "added" << QStringList{kEmptyName} << QStringList{"Alpha", "Beta"} << kInserting;
    QTest::newRow("edited label stored by the save rules")
        << "edited" << QStringList{} << QStringList{"Alpha", "Zeta"} << kInserting;
    QTest::newRow("edit that reached no field is cancelled")
        << "untouched edit" << QStringList{} << QStringList{"Alpha", "Beta"} << kInserting;
    QTest::newRow("edited to a name already stored")
        << "taken" << QStringList{kExists} << QStringList{"Alpha", "Beta"} << kEditing;
}

void TestCommands::addWhileLabelPending() {
    QFETCH(QString, pending);
    QFETCH(QStringList, texts);
    QFETCH(QStringList, stored);
    QFETCH(QString, layout);
    open({LabelTableFixture::label("Alpha"), LabelTableFixture::label("Beta")},
         QStringLiteral("Beta"));
    if (pending == "added") {
        add(QStringLiteral("click No"));
    } else if (pending == "untouched edit") {
        // Backspace at the start begins the edit but changes nothing.
        auto* name = f->child<QLineEdit>("DBEdit1");
        QTest::mouseClick(name, Qt::LeftButton);
        name->setCursorPosition(0);
        QTest::keyClick(name, Qt::Key_Backspace);
        QCOMPARE(f->layout(), kEditing);
    } else {
        typeInto("DBEdit1", pending == "edited" ? QStringLiteral("zeta") : QStringLiteral("Alpha"));
    }
    // One when a label was added, as its own duplicate question has been counted; otherwise zero.
    const int before = f->boxes->texts().size();

    // The second answer serves an error that only some rows raise, so the queue may not run empty.
    f->boxes->answer(QStringLiteral("click No")).answer(QStringLiteral("Return"));
    f->child<QAction>("AddLabel1")->trigger();
    QTRY_VERIFY(f->boxes->texts().size() >= before + 1);
    // An error follows the question, so the events are drained before the texts are compared; a
    // box that comes late is then counted too.
    DrainEvents();

    QCOMPARE(f->boxes->texts().mid(before + 1), texts);
    QCOMPARE(f->table.storedNames(), stored);
    QCOMPARE(f->layout(), layout);
}

// Only a first letter from a to z is raised, and the rest of the name is left alone: "mY LaBel"
// becomes "MY LaBel", while "été" keeps its small é. Blanks alone count as a name, unlike an empty
// box.
void TestCommands::saveName_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("lower-case words") << "avery shipping"
                                      << "Avery shipping";
    QTest::newRow("mixed case kept after the first") << "mY LaBel"
                                                     << "MY LaBel";
    QTest::newRow("one lower-case letter") << "q"
                                           << "Q";
    QTest::newRow("already upper-case") << "Sheet"
                                        << "Sheet";
    QTest::newRow("digit first") << "5160 mini"
                                 << "5160 mini";
    QTest::newRow("blank first") << " spaced"
                                 << " spaced";
    QTest::newRow("blanks only") << "   "
                                 << "   ";
    QTest::newRow("punctuation first") << "(custom)"
                                       << "(custom)";
    QTest::newRow("accented letter first") << QString::fromUtf8("été") << QString::fromUtf8("été");
    // The box takes forty characters: of the 45 typed the last five are lost, and the first is
    // raised on saving, giving X and 39 times x.
    QTest::newRow("forty characters")
        << QString(45, u'x') << QStringLiteral("X") + QString(39, u'x');
}

void TestCommands::saveName() {
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    open({LabelTableFixture::label("Alpha")}, QStringLiteral("Alpha"));
    add(QStringLiteral("click No"));
    typeInto("DBEdit1", typed);
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    // The duplicate question is the only box, so none of these names is refused or remarked on.
    QCOMPARE(f->boxes->texts().size(), 1);
    QCOMPARE(f->layout(), kBrowsing);
    QCOMPARE(current(), stored);
    QVERIFY(f->table.storedNames().contains(stored));
}

// Moving between fields and pressing Enter must leave the table untouched; the stored row is
// compared before and after the Save button is clicked.
void TestCommands::editedLabelIsStoredOnlyBySave() {
    open({LabelTableFixture::label("avery", 1.0)}, QStringLiteral("avery"));
    typeInto("OvcDbNumericField1", QStringLiteral("3"));
    // The window has no default button: Enter in a box stores nothing.
    for (const char* control : {"DBEdit1", "OvcDbNumericField1"}) {
        QTest::mouseClick(f->child(control), Qt::LeftButton);
        QTest::keyClick(f->child(control), Qt::Key_Return);
    }
    QCOMPARE(f->layout(), kEditing);
    QCOMPARE(f->table.storedRows(), QList<Row>{LabelTableFixture::label("avery", 1.0)});

    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    // The name box's text is written back, so a stored name gets its first letter upper-cased.
    const Row stored{"Avery", 3.0, 1.0, 1.0, 1.0, 1.0, 1.0, 2, 2, false};
    QCOMPARE(f->table.storedRows(), QList<Row>{stored});
    QVERIFY(f->window->isVisible());
}

// "beta" clashes with Beta because its first letter is raised before the name is looked up. An
// empty height means that the field is not touched. In the last row the range report is the only
// box: the save adds no message of its own.
void TestCommands::saveRefused_data() {
    QTest::addColumn<QString>("state"); // "insert" or "edit"
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("texts");
    const QStringList error{QStringLiteral("Error")};
    const QString range = QStringLiteral("Value is not within required range");
    QTest::newRow("new label without a name") << "insert"
                                              << ""
                                              << "" << error << QStringList{kEmptyName};
    QTest::newRow("cleared name of a stored label") << "edit"
                                                    << ""
                                                    << "" << error << QStringList{kEmptyName};
    QTest::newRow("new label under a stored name") << "insert"
                                                   << "beta"
                                                   << "" << error << QStringList{kExists};
    QTest::newRow("renamed to a stored name") << "edit"
                                              << "Beta"
                                              << "" << error << QStringList{kExists};
    QTest::newRow("height below its range: only the field's report")
        << "insert"
        << "Delta"
        << "0.00" << error << QStringList{range};
}

// A refused save has to keep the label pending with all its input, so that the user can mend it.
// The test checks this state and then corrects the input and saves.
void TestCommands::saveRefused() {
    QFETCH(QString, state);
    QFETCH(QString, name);
    QFETCH(QString, height);
    QFETCH(QStringList, captions);
    QFETCH(QStringList, texts);
    open({LabelTableFixture::label("Alpha"), LabelTableFixture::label("Beta")},
         QStringLiteral("Alpha"));
    if (state == "insert")
        add(QStringLiteral("click No"));
    const int before = f->boxes->texts().size();
    typeInto("DBEdit1", name);
    // typeInto has left the old name selected, as there was nothing to type, so one Delete clears
    // the box. For a new label the box is empty already.
    if (name.isEmpty())
        QTest::keyClick(f->child("DBEdit1"), Qt::Key_Delete);
    if (!height.isEmpty())
        typeInto("OvcDbNumericField3", height); // soft validation lets the focus go
    const QString layout = state == "insert" ? kInserting : kEditing;
    QCOMPARE(f->layout(), layout);

    // One answer for each expected box; the wait below for an empty queue fails if one of them
    // never comes up.
    for (int i = 0; i < captions.size(); ++i)
        f->boxes->answer(QStringLiteral("Return"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QTRY_COMPARE(f->boxes->pendingAnswers(), 0);
    DrainEvents();

    QCOMPARE(f->boxes->captions().mid(before), captions);
    QCOMPARE(f->boxes->texts().mid(before), texts);
    QCOMPARE(f->layout(), layout); // the label stays pending with its input
    QCOMPARE(f->table.storedNames(), (QStringList{"Alpha", "Beta"}));
    // The name box keeps the raised first letter even though the save was refused.
    if (!name.isEmpty())
        QCOMPARE(current(), name.left(1).toUpper() + name.mid(1));

    // Mended, it is stored.
    typeInto("DBEdit1", QStringLiteral("Omega"));
    // A height out of range has to be replaced as well, or it would hold up this second save.
    if (!height.isEmpty())
        typeInto("OvcDbNumericField3", QStringLiteral("1.5"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    QVERIFY(f->table.storedNames().contains(QStringLiteral("Omega")));
}

void TestCommands::cancel_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("insert, Cancel button") << "insert" << false;
    QTest::newRow("insert, Esc") << "insert" << true;
    QTest::newRow("edit, Cancel button") << "edit" << false;
    QTest::newRow("edit, Esc") << "edit" << true;
}

// Cancelling an insert has to bring back the label that was current before it, just as cancelling
// an edit restores the label's own values. Alpha has 1.5 where Beta has 1.0, so a return to the
// wrong label shows in the length as well as in the name.
void TestCommands::cancel() {
    QFETCH(QString, state);
    QFETCH(bool, byEscape);
    open({LabelTableFixture::label("Alpha", 1.5), LabelTableFixture::label("Beta")},
         QStringLiteral("Beta"));
    if (state == "insert")
        add(QStringLiteral("click No"));
    typeInto("DBEdit1", QStringLiteral("Changed"));
    typeInto("OvcDbNumericField1", QStringLiteral("7"));
    // Esc goes to the numeric field, which typeInto has left with the focus, so the key has to
    // work from inside a field.
    if (byEscape)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    else
        QTest::mouseClick(f->button("BtnCancel"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    QCOMPARE(listRows(), 2);
    QCOMPARE(current(), QStringLiteral("Beta"));
    QCOMPARE(f->child<QLineEdit>("OvcDbNumericField1")->text(), QStringLiteral("1.00"));
    QCOMPARE(f->table.storedNames(), (QStringList{"Alpha", "Beta"}));
    QCOMPARE(f->boxes->captions().size(), state == "insert" ? 1 : 0);
}

// After a deletion the next label becomes current, or the one before if the last was deleted, or
// none when the list is empty. Enter answers Yes, but here the close box keeps the label, unlike
// in the duplicate question, where it counts as Yes.
void TestCommands::deleteLabel_data() {
    QTest::addColumn<QString>("state"); // "browse", "edit", "insert", "closed"
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("error"); // shown after the question; empty: none
    const QStringList three{"Alpha", "Beta", "Gamma"};
    QTest::newRow("middle: the next becomes current")
        << "browse" << three << "Beta"
        << "click Yes" << QStringList{"Alpha", "Gamma"} << "Gamma"
        << "";
    QTest::newRow("last: the one before becomes current")
        << "browse" << three << "Gamma"
        << "Return" << QStringList{"Alpha", "Beta"} << "Beta"
        << "";
    QTest::newRow("only label: empty list") << "browse" << QStringList{"Alpha"} << "Alpha"
                                            << "click Yes" << QStringList{} << ""
                                            << "";
    // The question is asked even when there is nothing to delete, and the error follows the Yes.
    QTest::newRow("empty table") << "browse" << QStringList{} << ""
                                 << "click Yes" << QStringList{} << ""
                                 << "Cannot perform this operation on an empty dataset.";
    QTest::newRow("No") << "browse" << three << "Beta"
                        << "click No" << three << "Beta"
                        << "";
    QTest::newRow("Esc") << "browse" << three << "Beta"
                         << "Esc" << three << "Beta"
                         << "";
    QTest::newRow("letter y") << "browse" << three << "Beta"
                              << "Y" << QStringList{"Alpha", "Gamma"} << "Gamma"
                              << "";
    QTest::newRow("letter n") << "browse" << three << "Beta"
                              << "N" << three << "Beta"
                              << "";
    QTest::newRow("close box") << "browse" << three << "Beta"
                               << "close" << three << "Beta"
                               << "";
    QTest::newRow("menu while editing: the label and its changes go")
        << "edit" << three << "Beta"
        << "click Yes" << QStringList{"Alpha", "Gamma"} << "Gamma"
        << "";
    // The label being added was never stored, so the table keeps all its rows and the former label
    // is current again.
    QTest::newRow("menu while adding: only the new label goes") << "insert" << three << "Beta"
                                                                << "click Yes" << three << "Beta"
                                                                << "";
    QTest::newRow("menu while adding to an empty table") << "insert" << QStringList{} << ""
                                                         << "click Yes" << QStringList{} << ""
                                                         << "";
    QTest::newRow("closed table") << "closed" << QStringList{} << ""
                                  << "click Yes" << QStringList{} << ""
                                  << "Cannot perform this operation on a closed dataset.";
}

void TestCommands::deleteLabel() {
    QFETCH(QString, state);
    QFETCH(QStringList, labels);
    QFETCH(QString, selected);
    QFETCH(QString, answer);
    QFETCH(QStringList, stored);
    QFETCH(QString, current);
    QFETCH(QString, error);
    f = std::make_unique<MainWindowFixture>();
    if (state == "closed") {
        // Without a table the window reports a failed open while it is being built, so the answer
        // has to be queued before open().
        f->boxes->answer(QStringLiteral("Return"));
    } else {
        QList<Row> rows;
        for (const QString& name : labels)
            rows.append(LabelTableFixture::label(name));
        f->table.createTable(rows);
    }
    QVERIFY(f->open());
    if (!selected.isEmpty())
        select(selected);
    if (state == "insert")
        add(QStringLiteral("click No"));
    if (state == "edit")
        typeInto("OvcDbNumericField2", QStringLiteral("9"));
    // Leaves out the boxes of the preparation: the failed open or the duplicate question.
    const int before = f->boxes->texts().size();

    f->boxes->answer(answer);
    if (!error.isEmpty())
        f->boxes->answer(QStringLiteral("Return"));
    // The Delete button is disabled while a label is edited or added, so those states are reached
    // through the menu.
    if (state == "browse")
        QTest::mouseClick(f->button("BtnDelete"), Qt::LeftButton);
    else
        f->child<QAction>("DeleteLabel1")->trigger();
    QTRY_COMPARE(f->boxes->pendingAnswers(), 0);
    DrainEvents();

    QStringList texts{kDeleteQuestion};
    if (!error.isEmpty())
        texts.append(error);
    QCOMPARE(f->boxes->texts().mid(before), texts);
    QCOMPARE(f->boxes->captions().value(before), QStringLiteral("Confirm"));
    if (state != "closed") {
        QCOMPARE(f->table.storedNames(), stored);
        // The fetched column `current` hides the member function of that name, hence this->.
        QCOMPARE(this->current(), current);
        QCOMPARE(listRows(), stored.size());
        QCOMPARE(f->layout(), kBrowsing);
    } else {
        QCOMPARE(f->layout(), kOpenFailed);
    }
}

// Deleting a label that is already gone succeeds quietly, as the result is what the user wanted.
// Saving is refused if the stored row has changed or vanished since it was read.
void TestCommands::anotherProgramChangesTheLabel_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("otherProgram");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("refused");
    QTest::newRow("deleting a label already removed")
        << "delete"
        << "DELETE FROM LABELDEF WHERE \"Label Name\" = 'Beta'" << QStringList{"Alpha"} << false;
    QTest::newRow("saving a label changed meanwhile")
        << "save"
        << "UPDATE LABELDEF SET \"Height\" = 5.5 WHERE \"Label Name\" = 'Beta'"
        << QStringList{"Alpha", "Beta"} << true;
    QTest::newRow("saving a label removed meanwhile")
        << "save"
        << "DELETE FROM LABELDEF WHERE \"Label Name\" = 'Beta'" << QStringList{"Alpha"} << true;
}

void TestCommands::anotherProgramChangesTheLabel() {
    QFETCH(QString, command);
    QFETCH(QString, otherProgram);
    QFETCH(QStringList, stored);
    QFETCH(bool, refused);
    open({LabelTableFixture::label("Alpha"), LabelTableFixture::label("Beta", 2.0)},
         QStringLiteral("Beta"));
    if (command == "save")
        typeInto("OvcDbNumericField1", QStringLiteral("3"));
    // Runs after the selection and the typing, so the window still holds the row as it was before
    // the change.
    f->table.exec(otherProgram);

    if (command == "delete") {
        f->boxes->answer(QStringLiteral("click Yes"));
        QTest::mouseClick(f->button("BtnDelete"), Qt::LeftButton);
    } else {
        f->boxes->answer(QStringLiteral("Return"));
        QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    }
    QTRY_COMPARE(f->boxes->pendingAnswers(), 0);
    DrainEvents();

    QCOMPARE(f->table.storedNames(), stored);
    if (refused) {
        QCOMPARE(f->boxes->captions(), QStringList{QStringLiteral("Error")});
        QVERIFY(!f->boxes->texts().value(0).isEmpty());
        // The wording of this error is left open; it just must not claim that the name is taken.
        QVERIFY(f->boxes->texts().value(0) != kExists);
        QCOMPARE(f->layout(), kEditing);
        // The other program changed the height while the user typed into another field. The save
        // is refused all the same, and 5.5 stays in the table.
        if (stored.contains(QStringLiteral("Beta"))) // nothing overwritten
            QCOMPARE(f->table.storedRows().value(1).value(3).toDouble(), 5.5);
    } else {
        QCOMPARE(f->boxes->captions(), QStringList{QStringLiteral("Confirm")});
        QCOMPARE(f->layout(), kBrowsing);
        QCOMPARE(current(), QStringLiteral("Alpha"));
    }
}

void TestCommands::deleteAfterAStaleClick() {
    // The list still shows Echo2 when the user clicks India: India is the label chosen.
    open({LabelTableFixture::label("Alpha"), LabelTableFixture::label("Echo2"),
          LabelTableFixture::label("India"), LabelTableFixture::label("Juliet")});
    f->table.exec(QStringLiteral("DELETE FROM LABELDEF WHERE \"Label Name\" = 'Echo2'"));
    // India is row 2 of the list but row 1 of the table by now. A click taken by position would
    // make Juliet, now row 2 of the table, the current label and delete it.
    select(QStringLiteral("India"));
    f->boxes->answer(QStringLiteral("click Yes"));
    QTest::mouseClick(f->button("BtnDelete"), Qt::LeftButton);
    QTRY_COMPARE(listRows(), 2);
    QCOMPARE(f->table.storedNames(), (QStringList{"Alpha", "Juliet"}));
    QCOMPARE(current(), QStringLiteral("Juliet"));
    QCOMPARE(f->boxes->texts(), QStringList{kDeleteQuestion});
}

void TestCommands::listShowsWhatAnotherProgramAdded_data() {
    QTest::addColumn<QString>("step");
    QTest::newRow("window active again") << "activate";
    QTest::newRow("edit cancelled") << "cancel";
}

// The list is read again when the window becomes active and when an edit is cancelled. The current
// label is kept by its name: Gamma moves from row 1 to row 2 as Beta comes in before it.
void TestCommands::listShowsWhatAnotherProgramAdded() {
    QFETCH(QString, step);
    open({LabelTableFixture::label("Alpha"), LabelTableFixture::label("Gamma")},
         QStringLiteral("Gamma"));
    if (step == "cancel")
        typeInto("OvcDbNumericField1", QStringLiteral("3"));
    f->table.exec(QStringLiteral("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Beta')"));
    if (step == "activate") {
        // A second window takes the activation away, so that the main window really gets it back.
        QWidget other;
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(f->active());
    } else {
        QTest::mouseClick(f->button("BtnCancel"), Qt::LeftButton);
    }
    QTRY_COMPARE(listRows(), 3);
    QCOMPARE(current(), QStringLiteral("Gamma"));
    QCOMPARE(currentRow(), 2);
    QCOMPARE(f->layout(), kBrowsing);
}

// Becoming active refreshes the list only while nothing is pending; here the typed name has to
// outlive it. Beta then appears after the save, together with the renamed Gamma.
void TestCommands::typingSurvivesTheWindowBecomingActive() {
    open({LabelTableFixture::label("Alpha"), LabelTableFixture::label("Gamma")},
         QStringLiteral("Gamma"));
    typeInto("DBEdit1", QStringLiteral("Gamma typed"));
    f->table.exec(QStringLiteral("INSERT INTO LABELDEF (\"Label Name\") VALUES ('Beta')"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(f->active());
    QCOMPARE(current(), QStringLiteral("Gamma typed"));
    QCOMPARE(f->layout(), kEditing);
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QTRY_COMPARE(listRows(), 3);
    QCOMPARE(f->table.storedNames(), (QStringList{"Alpha", "Beta", "Gamma typed"}));
}

// Walks down a long list until it meets the damaged pages, then checks that the error came once,
// that the readable rows still work and that the file was not written to.
void TestCommands::damagedFileReportedOnce() {
    f = std::make_unique<MainWindowFixture>();
    QStringList names;
    // The numbers are padded to five digits, "Label 00000" to "Label 02999", so key order is the
    // same as number order.
    for (int i = 0; i < 3000; ++i)
        names.append(QStringLiteral("Label %1").arg(i, 5, 10, QLatin1Char('0')));
    f->table.createTable(names);
    f->table.overwriteKeyIndexPages(2);
    QFile file(f->table.tablePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Taken after the damage and before the window opens, so any later difference comes from the
    // program.
    const QByteArray stored = file.readAll();
    file.close();
    QVERIFY(f->open());

    auto* grid = f->child<TDBGrid>("DBGridLbl");
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(20, 5));
    QTRY_VERIFY(grid->hasFocus());
    f->boxes->answer(QStringLiteral("Return"));
    // Stops as soon as the report has been answered; the limit of 300 ends the loop if it never
    // comes.
    for (int press = 0; press < 300 && f->boxes->pendingAnswers() > 0; ++press) {
        QTest::keyClick(grid, Qt::Key_PageDown);
        QCoreApplication::processEvents();
    }
    QCOMPARE(f->boxes->pendingAnswers(), 0);
    QCOMPARE(f->boxes->captions(), QStringList{QStringLiteral("Quorvel")});
    // This is SQLite's own message for a corrupt file; the box may hold more text around it.
    QVERIFY2(
        f->boxes->texts().value(0).contains(QStringLiteral("database disk image is malformed")),
        qPrintable(f->boxes->texts().value(0)));

    // The rows that could be read stay usable, and the damage is not shown again.
    QVERIFY(f->active());
    for (int press = 0; press < 30; ++press) {
        QTest::keyClick(grid, Qt::Key_PageDown);
        QCoreApplication::processEvents();
    }
    QVERIFY(names.contains(current()));
    typeInto("OvcDbNumericField1", QStringLiteral("3"));
    QCOMPARE(f->layout(), kEditing);
    // Cancelled, not saved, because the file is compared byte for byte below.
    QTest::mouseClick(f->button("BtnCancel"), Qt::LeftButton);
    QCOMPARE(f->layout(), kBrowsing);
    QCOMPARE(f->boxes->texts().size(), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll() == stored);
}

void TestCommands::helpAndAboutLeaveLabelPending_data() {
    QTest::addColumn<QString>("item");
    QTest::newRow("help") << "Contents1";
    QTest::newRow("about") << "About1";
}

// Opening and closing either window must neither store nor drop the edit. The save at the end
// shows that the label can still be stored afterwards, as a rename of Alpha and not as a second
// row.
void TestCommands::helpAndAboutLeaveLabelPending() {
    QFETCH(QString, item);
    open({LabelTableFixture::label("Alpha")}, QStringLiteral("Alpha"));
    typeInto("DBEdit1", QStringLiteral("Renamed"));
    f->boxes->answer(QStringLiteral("close"));
    f->child<QAction>(item.toLatin1().constData())->trigger();
    QTRY_COMPARE(f->boxes->pendingAnswers(), 0);
    QCOMPARE(f->layout(), kEditing);
    QCOMPARE(current(), QStringLiteral("Renamed"));
    QTest::mouseClick(f->button("BtnSave"), Qt::LeftButton);
    QCOMPARE(f->table.storedNames(), QStringList{QStringLiteral("Renamed")});
}

// The windows have to open without a label table too, as help does not depend on it.
void TestCommands::helpAndAboutOpenAFreshWindow_data() {
    QTest::addColumn<QString>("entry"); // the button or menu item that opens it
    QTest::addColumn<QString>("window");
    QTest::addColumn<bool>("tableOpens");
    QTest::newRow("Help button") << "BitBtn1"
                                 << "TFrmHelp" << true;
    QTest::newRow("Help, Contents") << "Contents1"
                                    << "TFrmHelp" << true;
    QTest::newRow("Help, About") << "About1"
                                 << "TfrmAbout" << true;
    QTest::newRow("Help button, table not open") << "BitBtn1"
                                                 << "TFrmHelp" << false;
    QTest::newRow("Help, About, table not open") << "About1"
                                                 << "TfrmAbout" << false;
}

void TestCommands::helpAndAboutOpenAFreshWindow() {
    QFETCH(QString, entry);
    QFETCH(QString, window);
    QFETCH(bool, tableOpens);
    f = std::make_unique<MainWindowFixture>();
    if (tableOpens)
        f->table.createTable({LabelTableFixture::label("Alpha")});
    else
        f->boxes->answer(QStringLiteral("Return")); // the open failure
    QVERIFY(f->open());
    // Each opening: its class, its owner and the help page it starts at; then the user turns
    // to another page, which the next opening must not show.
    QStringList opened;
    // Set after the main window is open, so the report of a failed open is not among the recorded
    // boxes.
    f->boxes->inspectEach([&](QWidget* box) {
        const auto* notebook = box->findChild<TOvcNotebook*>(QStringLiteral("Notebook1"));
        // A box owned by the main window gives 1 here. The page is -1 for a box without a
        // notebook, as with the About window.
        opened.append(QStringLiteral("%1 owned %2 page %3")
                          .arg(QString::fromLatin1(box->metaObject()->className()))
                          .arg(box->parentWidget() == f->window.get())
                          .arg(notebook ? notebook->PageIndex() : -1));
        if (auto* topic = box->findChild<QRadioButton*>(QStringLiteral("RadioButton4")))
            QTest::mouseClick(topic, Qt::LeftButton, {}, QPoint(8, 8));
    });

    for (int opening = 0; opening < 2; ++opening) {
        f->boxes->answer(QStringLiteral("close"));
        if (entry == "BitBtn1")
            QTest::mouseClick(f->button("BitBtn1"), Qt::LeftButton);
        else
            f->child<QAction>(entry.toLatin1().constData())->trigger();
        QCOMPARE(f->boxes->pendingAnswers(), 0); // the command returned once the window closed
        QCOMPARE(f->window->findChildren<QDialog*>(), QList<QDialog*>()); // and freed it
        QVERIFY(f->active());
    }
    // Help has to start at page 0 both times. A window that was kept and shown again would come up
    // at the page turned to during the first opening, and the second entry would differ.
    const QString each =
        QStringLiteral("%1 owned 1 page %2").arg(window).arg(window == "TFrmHelp" ? 0 : -1);
    QCOMPARE(opened, QStringList(2, each));
}

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included here,
// after the definition.
QTEST_MAIN(TestCommands)
#include "TestCommands.moc"
