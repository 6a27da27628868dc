/*
 * Opens the help window anew in every test, drives it by mouse and keys, and reads back which page
 * shows, which topic is marked and where the focus is. A topic button brings up its page in the
 * notebook, but the notebook can also be turned by its own keys, and that leaves the marked topic
 * alone; several tests rest on this difference. Page 2 has no topic button, so tests reach it
 * through the notebook. Widgets are found by object name, and Child ends the run when a name is
 * not found.
 */
#include "HelpFixture.h"

#include "Hlplabel.h"
#include "Resources.h"
#include "controls/TOvcNotebook.h"
#include "controls/TOvcNumericField.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>

// The help window: topic buttons, hidden-tab notebook, keyboard, pages and each opening fresh.
class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Both steps come before the first window is made, so every opening finds the
        // configuration path and the resources in place.
        UseTemporaryConfig(config_);
        InitResources();
    }

    void topicShowsItsPage_data();
    void topicShowsItsPage();
    void arrowsOnTopicsFollowTabOrder_data();
    void arrowsOnTopicsFollowTabOrder();
    void tabVisitsMarkedTopicNotebookPageAndOk_data();
    void tabVisitsMarkedTopicNotebookPageAndOk();
    void notebookPagesByKeysOnly_data();
    void notebookPagesByKeysOnly();
    void markedTopicClickedAgainChangesNothing();
    void enterPressesOkOutsideMemosEscDoesNothing_data();
    void enterPressesOkOutsideMemosEscDoesNothing();
    void eachOpeningStartsFresh();
    void memosCannotBeChangedButScrollAndSelect_data();
    void memosCannotBeChangedButScrollAndSelect();
    void unboundGroupSelectsNothing();
    void diagramsShowUnscaledFromTheTopLeft_data();
    void diagramsShowUnscaledFromTheTopLeft();

private:
    QTemporaryDir config_;
};

namespace {

int PageIndex(const TFrmHelp& help) {
    return Child<TOvcNotebook>(&help, "Notebook1")->PageIndex();
}

// Clicks near the left edge, on the button's mark. The default would be the centre of the widget,
// which can lie to the right of a short caption, where a radio button ignores the click. The click
// also gives the button the focus, which the key presses after it rely on.
void ClickTopic(const TFrmHelp& help, const char* topic) {
    QTest::mouseClick(Child<QRadioButton>(&help, topic), Qt::LeftButton, {}, QPoint(8, 8));
}

// Returns an empty string when no topic is marked. Only direct children of the window are
// searched, which leaves out the buttons inside DBRadioGroup3.
QString MarkedTopic(const TFrmHelp& help) {
    for (const QRadioButton* topic : help.findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
        if (topic->isChecked())
            return topic->objectName();
    return {};
}

} // namespace

void TestHelpWindow::topicShowsItsPage_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("headingLabel");
    QTest::addColumn<QString>("heading");
    // Each page is the button's number less one, and the numbers jump from 2 to 4, so the ten rows
    // leave out page 2 of the pages 0 to 10.
    QTest::newRow("General Help") << "RadioButton1" << 0 << "Label22"
                                  << "General Help";
    QTest::newRow("Modifying") << "RadioButton2" << 1 << "Label12"
                               << "Modifying an Existing Label";
    QTest::newRow("Adding") << "RadioButton4" << 3 << "Label13"
                            << "Adding Labels";
    QTest::newRow("Deleting") << "RadioButton5" << 4 << "Label16"
                              << "Deleting Labels";
    QTest::newRow("Type") << "RadioButton6" << 5 << "Label14"
                          << "Type of Label";
    QTest::newRow("Page Margins") << "RadioButton7" << 6 << "Label3"
                                  << "Label Margins";
    QTest::newRow("Sizes") << "RadioButton8" << 7 << "Label19"
                           << "Label Sizes (Height x Width)";
    QTest::newRow("Distance") << "RadioButton9" << 8 << "Label20"
                              << "Distance Between Labels";
    QTest::newRow("Per Page") << "RadioButton10" << 9 << "Label21"
                              << "Labels Per Page";
    QTest::newRow("International") << "RadioButton11" << 10 << "Label2"
                                   << "International Conversions";
}

void TestHelpWindow::topicShowsItsPage() {
    QFETCH(QString, topic);
    QFETCH(int, page);
    QFETCH(QString, headingLabel);
    QFETCH(QString, heading);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    // Go elsewhere first, so that General Help also has to bring its page back.
    ClickTopic(*help, topic == "RadioButton1" ? "RadioButton11" : "RadioButton1");

    ClickTopic(*help, qPrintable(topic));

    QCOMPARE(MarkedTopic(*help), topic);
    QCOMPARE(PageIndex(*help), page);
    const auto* label = Child<QLabel>(help.get(), qPrintable(headingLabel));
    QCOMPARE(label->text(), heading);
    // A label on a hidden page keeps its text, so it is isVisible that proves the page is really
    // in front.
    QVERIFY(label->isVisible());
}

void TestHelpWindow::arrowsOnTopicsFollowTabOrder_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focusPath");
    QTest::addColumn<QList<int>>("pages");
    const QStringList topicsInTabOrder{"RadioButton2", "RadioButton4",  "RadioButton5",
                                       "RadioButton6", "RadioButton7",  "RadioButton8",
                                       "RadioButton9", "RadioButton10", "RadioButton11"};
    // Nine presses go through the topics; the tenth moves the focus on to the notebook without
    // turning it, hence the second 10.
    QTest::newRow("Down from General Help to the notebook")
        << "RadioButton1" << int(Qt::Key_Down) << (topicsInTabOrder + QStringList{"Notebook1"})
        << QList<int>{1, 3, 4, 5, 6, 7, 8, 9, 10, 10};
    QTest::newRow("Right like Down")
        << "RadioButton1" << int(Qt::Key_Right) << QStringList{"RadioButton2", "RadioButton4"}
        << QList<int>{1, 3};
    QTest::newRow("Up from Adding Labels")
        << "RadioButton4" << int(Qt::Key_Up) << QStringList{"RadioButton2", "RadioButton1"}
        << QList<int>{1, 0};
    QTest::newRow("Left like Up") << "RadioButton6" << int(Qt::Key_Left)
                                  << QStringList{"RadioButton5", "RadioButton4"}
                                  << QList<int>{4, 3};
}

void TestHelpWindow::arrowsOnTopicsFollowTabOrder() {
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QStringList, focusPath);
    QFETCH(QList<int>, pages);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    ClickTopic(*help, qPrintable(from));
    QCOMPARE(FocusName(), from);

    for (qsizetype step = 0; step < focusPath.size(); ++step) {
        // Moving onto a topic also marks it and shows its page at once, with no Space or click.
        Press(Qt::Key(key));
        QCOMPARE(FocusName(), focusPath[step]);
        QCOMPARE(PageIndex(*help), pages[step]);
        if (focusPath[step].startsWith("RadioButton"))
            QCOMPARE(MarkedTopic(*help), focusPath[step]);
    }
}

void TestHelpWindow::tabVisitsMarkedTopicNotebookPageAndOk_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("tabPath");
    // Of the topics just the marked one takes part in the Tab order, so each path has a single
    // topic name, at its end, where the round closes. The entries between Notebook1 and BtnSave
    // are the widgets of the shown page that accept the focus.
    QTest::newRow("General Help") << "RadioButton1"
                                  << QStringList{"Notebook1", "Memo19", "BtnSave", "RadioButton1"};
    QTest::newRow("Modifying") << "RadioButton2"
                               << QStringList{"Notebook1", "Memo10", "StringGrid2", "BtnSave",
                                              "RadioButton2"};
    QTest::newRow("Type of Label")
        << "RadioButton6"
        << QStringList{"Notebook1", "Memo12", "DBRadioGroup3", "BtnSave", "RadioButton6"};
    QTest::newRow("International")
        << "RadioButton11"
        << QStringList{"Notebook1", "Memo1", "OvcNumericField1", "BtnSave", "RadioButton11"};
}

void TestHelpWindow::tabVisitsMarkedTopicNotebookPageAndOk() {
    QFETCH(QString, topic);
    QFETCH(QStringList, tabPath);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    QCOMPARE(FocusName(), "RadioButton1");
    ClickTopic(*help, qPrintable(topic));

    for (const QString& expected : tabPath) {
        Press(Qt::Key_Tab);
        QCOMPARE(FocusName(), expected);
    }
    // Qt reports Shift+Tab as the key Backtab. From the marked topic it goes back to BtnSave, the
    // last stop before it.
    Press(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(FocusName(), "BtnSave");
}

void TestHelpWindow::notebookPagesByKeysOnly_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<QString>("heading");
    // The notebook turns in a ring of pages 0 to 10: from 10 Down gives 0, from 0 Up gives 10 and
    // then 9. Here heading holds the name of a label, not its text.
    QTest::newRow("Down wraps from the last page")
        << "RadioButton11" << QList<int>{Qt::Key_Down} << QList<int>{0} << "Label22";
    QTest::newRow("Up wraps from the first page")
        << "RadioButton1" << QList<int>{Qt::Key_Up, Qt::Key_Up} << QList<int>{10, 9} << "Label21";
    QTest::newRow("Down from page 1 reaches Label Name")
        << "RadioButton2" << QList<int>{Qt::Key_Down} << QList<int>{2} << "Label23";
    QTest::newRow("Up from page 3 reaches Label Name")
        << "RadioButton4" << QList<int>{Qt::Key_Up} << QList<int>{2} << "Label23";
    QTest::newRow("Home and End") << "RadioButton6" << QList<int>{Qt::Key_End, Qt::Key_Home}
                                  << QList<int>{10, 0} << "Label22";
}

void TestHelpWindow::notebookPagesByKeysOnly() {
    QFETCH(QString, topic);
    QFETCH(QList<int>, keys);
    QFETCH(QList<int>, pages);
    QFETCH(QString, heading);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    ClickTopic(*help, qPrintable(topic));
    // One Tab from the marked topic lands on the notebook, where the arrows turn single pages; on
    // a topic button they would move to the next topic and mark it.
    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), "Notebook1");

    for (qsizetype i = 0; i < keys.size(); ++i) {
        Press(Qt::Key(keys[i]));
        QCOMPARE(PageIndex(*help), pages[i]);
    }
    QVERIFY(Child(help.get(), qPrintable(heading))->isVisible());
    QCOMPARE(FocusName(), "Notebook1");
    // Turning pages leaves the mark alone, so in the first row RadioButton11 is still marked while
    // page 0 shows.
    QCOMPARE(MarkedTopic(*help), topic);
}

void TestHelpWindow::markedTopicClickedAgainChangesNothing() {
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    ClickTopic(*help, "RadioButton11");
    // Sets page and mark at odds: Down turns the notebook from 10 to 0 while RadioButton11 stays
    // marked.
    Press(Qt::Key_Tab);
    Press(Qt::Key_Down);
    QCOMPARE(PageIndex(*help), 0);

    // The button is already checked, so the click changes no state and the page stays at 0.
    ClickTopic(*help, "RadioButton11");
    QCOMPARE(PageIndex(*help), 0);

    // After a detour over another topic, RadioButton11 becomes newly checked and brings page 10
    // back.
    ClickTopic(*help, "RadioButton7");
    ClickTopic(*help, "RadioButton11");
    QCOMPARE(PageIndex(*help), 10);
}

void TestHelpWindow::enterPressesOkOutsideMemosEscDoesNothing_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter on a topic button") << "RadioButton1"
                                             << "RadioButton1" << int(Qt::Key_Return) << true;
    // Qt tells the main Enter key (Key_Return) from the one on the keypad (Key_Enter), so each
    // needs a row.
    QTest::newRow("keypad Enter on a topic button") << "RadioButton5"
                                                    << "RadioButton5" << int(Qt::Key_Enter) << true;
    QTest::newRow("Enter in the example name box") << "RadioButton1"
                                                   << "Edit3" << int(Qt::Key_Return) << true;
    // The memos are read-only, yet Enter in one must still not close the window.
    QTest::newRow("Enter in a memo") << "RadioButton1"
                                     << "Memo19" << int(Qt::Key_Return) << false;
    QTest::newRow("Esc on a topic button") << "RadioButton1"
                                           << "RadioButton1" << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc in a memo") << "RadioButton2"
                                   << "Memo10" << int(Qt::Key_Escape) << false;
}

void TestHelpWindow::enterPressesOkOutsideMemosEscDoesNothing() {
    QFETCH(QString, topic);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    ClickTopic(*help, qPrintable(topic));
    if (focus == "Edit3") {
        // The example name box stands on the page that only the notebook's keys reach.
        Press(Qt::Key_Tab);
        // The topic in this row is RadioButton1, so the two steps run from page 0 over page 1 to
        // page 2.
        Press(Qt::Key_Down);
        Press(Qt::Key_Down);
        QCOMPARE(PageIndex(*help), 2);
    }
    QWidget* target = Child(help.get(), qPrintable(focus));
    // Press sends its key to whatever has the focus, so the target is clicked first and the focus
    // compared; otherwise the key could test the wrong widget.
    QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(FocusName(), focus);

    Press(Qt::Key(key));

    QCOMPARE(help->isVisible(), !closes);
    if (closes)
        QCOMPARE(help->result(), int(QDialog::Accepted));
}

void TestHelpWindow::eachOpeningStartsFresh() {
    {
        // Changes the page, the topic, the converter, the name box and a memo's scroll position.
        // The block ends this window's life before the second one is made, so only state kept
        // outside the window could carry over.
        auto help = Open<TFrmHelp>();
        QVERIFY(help);
        ClickTopic(*help, "RadioButton11");
        auto* field = Child<TOvcNumericField>(help.get(), "OvcNumericField1");
        field->setAsFloat(5);
        help->OvcNumericField1Change(field);
        QCOMPARE(Child<QLabel>(help.get(), "Label4")->text(), "1.969");
        Child<QLineEdit>(help.get(), "Edit3")->setText("Typed by the user");
        ClickTopic(*help, "RadioButton4");
        // The converter keeps its value while another page is shown.
        QCOMPARE(field->AsFloat(), 5.0);
        Child<QPlainTextEdit>(help.get(), "Memo19")->verticalScrollBar()->setValue(5);
        help->close();
    }
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    QCOMPARE(PageIndex(*help), 0);
    QCOMPARE(MarkedTopic(*help), "RadioButton1");
    QCOMPARE(FocusName(), "RadioButton1");
    QCOMPARE(Child<TOvcNumericField>(help.get(), "OvcNumericField1")->AsFloat(), 2.54);
    // The label is back at its fixed "1.0", not at "1", which a conversion of 2.54 would give.
    QCOMPARE(Child<QLabel>(help.get(), "Label4")->text(), "1.0");
    QCOMPARE(Child<QLineEdit>(help.get(), "Edit3")->text(), "Avery 2160 Mini Address (1 x 4)");
    QCOMPARE(Child<QPlainTextEdit>(help.get(), "Memo19")->verticalScrollBar()->value(), 0);
    const auto* list = Child<QTableWidget>(help.get(), "StringGrid2");
    const QStringList names{"Label Name", "Avery 5160 Mini Address (1 x 4)",
                            "Avery 2160 Shipping (1 x 5)", "Avery 4162 Address (2 x 6)",
                            "My Custom Label Def (2 x 3)"};
    // The names stand in column 1, with the heading as row 0. Column 0 needs items too, though
    // without text, because item() returns null for a cell that has none.
    for (int row = 0; row < names.size(); ++row) {
        QCOMPARE(list->item(row, 1)->text(), names[row]);
        QCOMPARE(list->item(row, 0)->text(), QString());
    }
}

void TestHelpWindow::memosCannotBeChangedButScrollAndSelect_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("memo");
    QTest::addColumn<bool>("scrollBar");
    QTest::newRow("General Help") << "RadioButton1"
                                  << "Memo19" << true;
    QTest::newRow("Modifying") << "RadioButton2"
                               << "Memo10" << true;
    // The empty topic stands for the memo on page 2, which no topic button opens.
    QTest::newRow("Label Name") << ""
                                << "Memo20" << false;
    QTest::newRow("Adding") << "RadioButton4"
                            << "Memo11" << true;
    QTest::newRow("Deleting") << "RadioButton5"
                              << "Memo13" << false;
    QTest::newRow("Type") << "RadioButton6"
                          << "Memo12" << false;
    QTest::newRow("Margins") << "RadioButton7"
                             << "Memo15" << true;
    QTest::newRow("Sizes") << "RadioButton8"
                           << "Memo16" << true;
    QTest::newRow("Distance") << "RadioButton9"
                              << "Memo17" << true;
    QTest::newRow("Per Page") << "RadioButton10"
                              << "Memo18" << true;
    QTest::newRow("International") << "RadioButton11"
                                   << "Memo1" << true;
}

void TestHelpWindow::memosCannotBeChangedButScrollAndSelect() {
    QFETCH(QString, topic);
    QFETCH(QString, memo);
    QFETCH(bool, scrollBar);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    if (topic.isEmpty()) {
        ClickTopic(*help, "RadioButton2");
        Press(Qt::Key_Tab);
        Press(Qt::Key_Down);
    } else {
        ClickTopic(*help, qPrintable(topic));
    }
    auto* text = Child<QPlainTextEdit>(help.get(), qPrintable(memo));
    QVERIFY(text->isVisible());
    QTest::mouseClick(text->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    QCOMPARE(FocusName(), memo);
    const QString before = text->toPlainText();
    QVERIFY(!before.isEmpty());

    // Each of these inputs would change an editable memo. Return has a second part in the test, as
    // it must not press the window's button either.
    QTest::keyClicks(text, "typed");
    Press(Qt::Key_Delete);
    Press(Qt::Key_Backspace);
    Press(Qt::Key_Return);
    QCOMPARE(text->toPlainText(), before);
    QVERIFY(help->isVisible());

    // Without a scroll bar the whole text must fit its box; with one, its end scrolls into view.
    QCOMPARE(text->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff, scrollBar);
    // A maximum of 0 means there is nothing to scroll to, so the text fits.
    if (!scrollBar)
        QCOMPARE(text->verticalScrollBar()->maximum(), 0);
    Press(Qt::Key_End, Qt::ControlModifier);
    // cursorRect is given in viewport coordinates, so it can be held against the viewport's own
    // rect.
    QVERIFY(text->viewport()->rect().contains(text->cursorRect()));
    QVERIFY(text->textCursor().atEnd());
    // From the end, Ctrl+Shift+Home selects everything. Just the lengths are compared, because
    // selectedText separates paragraphs by U+2029 where toPlainText has a line feed, one character
    // each.
    Press(Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(text->textCursor().selectedText().size(), before.size());
}

void TestHelpWindow::unboundGroupSelectsNothing() {
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    ClickTopic(*help, "RadioButton6");
    const auto choices = Child(help.get(), "DBRadioGroup3")->findChildren<QRadioButton*>();
    QCOMPARE(choices.size(), 2);
    // Tries mouse and keyboard on both choices first and checks them afterwards, so that a mark
    // left by either attempt is found.
    for (QRadioButton* choice : choices) {
        QTest::mouseClick(choice, Qt::LeftButton, {}, QPoint(6, choice->height() / 2));
        Press(Qt::Key_Space);
    }
    for (const QRadioButton* choice : choices)
        QVERIFY(!choice->isChecked());
}

void TestHelpWindow::diagramsShowUnscaledFromTheTopLeft_data() {
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QString>("image");
    QTest::newRow("margins") << "RadioButton7"
                             << "Image7";
    QTest::newRow("sizes") << "RadioButton8"
                           << "Image8";
    QTest::newRow("gaps") << "RadioButton9"
                          << "Image9";
    QTest::newRow("per page") << "RadioButton10"
                              << "Image10";
}

void TestHelpWindow::diagramsShowUnscaledFromTheTopLeft() {
    QFETCH(QString, topic);
    QFETCH(QString, image);
    auto help = Open<TFrmHelp>();
    QVERIFY(help);
    ClickTopic(*help, qPrintable(topic));
    auto* box = Child<QLabel>(help.get(), qPrintable(image));
    QVERIFY(box->isVisible());
    const QImage diagram = box->pixmap().toImage();
    QVERIFY(!diagram.isNull());
    // The box is smaller than its diagram, which it cuts at the right and bottom.
    QVERIFY(diagram.width() > box->width() && diagram.height() > box->height());

    // The grab is brought to the diagram's format, so that both images hold their colours in the
    // same way before pixels are compared.
    const QImage shown = box->grab().toImage().convertToFormat(diagram.format());
    // Equal pixels at equal coordinates speak for neither offset nor scaling: a centred picture
    // would show an inner part of the diagram in the box's top left corner, and one scaled to fit
    // would show the diagram's last pixel at the lower right.
    for (const QPoint point : {QPoint(0, 0), QPoint(box->width() - 1, box->height() - 1),
                               QPoint(box->width() / 2, box->height() / 3)})
        QCOMPARE(shown.pixel(point), diagram.pixel(point));
}

// Makes a QApplication and runs the private slots in the order of their declaration. The generated
// moc file is included below because the class is declared in this .cpp and not in a header.
QTEST_MAIN(TestHelpWindow)
#include "TestHelpWindow.moc"
