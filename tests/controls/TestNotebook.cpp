/*
 * Checks that a notebook turns its pages from the keyboard while it has the focus itself, refuses
 * page indexes outside its range, and keeps its controller out of sight. Each test builds a fresh
 * NotebookForm; those that send keys first wait for the window to become active, since focus
 * depends on it, and then read PageIndex.
 */
#include "controls/TOvcController.h"
#include "controls/TOvcNotebook.h"
#include "runtime/Exceptions.h"

#include <QPushButton>
#include <QTest>

namespace {

constexpr int kPages = 11;

// A window with a button before an eleven-page notebook whose pages each hold a button.
struct NotebookForm {
    QWidget window;
    // Made before the notebook because Qt's default tab order follows creation, and pagingKeys
    // relies on one Tab leading from here to the notebook.
    QPushButton* before = new QPushButton("before", &window);
    TOvcNotebook* notebook = new TOvcNotebook(&window);
    TOvcController* controller = new TOvcController(&window);

    NotebookForm() {
        before->setGeometry(0, 0, 80, 25);
        notebook->setGeometry(0, 30, 200, 100);
        for (int page = 0; page < kPages; ++page) {
            auto* widget = new QWidget;
            new QPushButton(QString::number(page), widget);
            notebook->addWidget(widget);
        }
        notebook->setController(controller);
        window.resize(200, 130);
        window.show();
        window.activateWindow();
    }
};

} // namespace

class TestNotebook : public QObject {
    Q_OBJECT

private slots:
    void pagingKeys_data();
    void pagingKeys();
    void keysOfPageControlsDoNotPage();
    void activeCommandTableGivesTheKeys();
    void pageIndexOutOfRangeRaises_data();
    void pageIndexOutOfRangeRaises();
    void controllerIsNotSeen();
};

void TestNotebook::pagingKeys_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("page");

    QTest::newRow("down") << 1 << int(Qt::Key_Down) << 2;
    // With eleven pages the last index is 10, so Down from 10 wraps to 0.
    QTest::newRow("down wraps to the first") << 10 << int(Qt::Key_Down) << 0;
    QTest::newRow("up") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("up wraps to the last") << 0 << int(Qt::Key_Up) << 10;
    QTest::newRow("home") << 5 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 5 << int(Qt::Key_End) << 10;
    QTest::newRow("other keys") << 5 << int(Qt::Key_A) << 5;
}

void TestNotebook::pagingKeys() {
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, page);
    NotebookForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.notebook->setPageIndex(start);
    form.before->setFocus();

    QTest::keyClick(form.before, Qt::Key_Tab);
    QVERIFY(form.notebook->hasFocus());
    QTest::keyClick(form.notebook, Qt::Key(key));
    QCOMPARE(form.notebook->PageIndex(), page);
    // Paging must not hand the focus to the button on the new page, or the next key would no
    // longer go to the notebook.
    QVERIFY(form.notebook->hasFocus());
}

void TestNotebook::keysOfPageControlsDoNotPage() {
    NotebookForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    form.notebook->setPageIndex(4);
    auto* button = form.notebook->currentWidget()->findChild<QPushButton*>();
    button->setFocus();

    QTest::keyClick(button, Qt::Key_Down);
    // The button has no use for End, so Qt offers it to the parents; the notebook must still stay
    // on page 4 and not go to 10.
    QTest::keyClick(button, Qt::Key_End);
    QCOMPARE(form.notebook->PageIndex(), 4);
}

void TestNotebook::activeCommandTableGivesTheKeys() {
    NotebookForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    for (TOvcCommandTable& table : form.controller->EntryCommands())
        table.setIsActive(table.TableName() == "WordStar");
    form.notebook->setFocus();

    // With the WordStar table active, Down no longer pages; Ctrl+X does it instead, from page 0 to
    // 1.
    QTest::keyClick(form.notebook, Qt::Key_Down);
    QCOMPARE(form.notebook->PageIndex(), 0);
    QTest::keyClick(form.notebook, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(form.notebook->PageIndex(), 1);
}

void TestNotebook::pageIndexOutOfRangeRaises_data() {
    QTest::addColumn<int>("index");
    QTest::newRow("below") << -1;
    QTest::newRow("above") << kPages;
}

void TestNotebook::pageIndexOutOfRangeRaises() {
    QFETCH(int, index);
    NotebookForm form;
    // Starting at 3 rather than 0 exposes a refused index that still resets or clamps the page.
    form.notebook->setPageIndex(3);

    QVERIFY_THROWS_EXCEPTION(Exception, form.notebook->setPageIndex(index));
    QCOMPARE(form.notebook->PageIndex(), 3);
}

void TestNotebook::controllerIsNotSeen() {
    NotebookForm form;
    QVERIFY(QTest::qWaitForWindowActive(&form.window));
    // Showing a window also shows its children unless they were hidden explicitly, so a plain
    // child widget would fail here.
    QVERIFY(!form.controller->isVisible());
}

QTEST_MAIN(TestNotebook)
#include "TestNotebook.moc"
