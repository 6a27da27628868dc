/*
 * Checks how a file's date becomes the version line of the about box and how the box itself
 * behaves. The conversions are fed packed 32-bit values, the version line is built from a
 * temporary file with a chosen modification time, and the window tests open the real box and drive
 * it with mouse and keys. Expected dates depend on the process-wide default QLocale, so the tests
 * that compare them set it before they convert or open anything.
 */
#include "HelpFixture.h"

#include "About.h"
#include "support/DosDateTime.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>

// The about box: its version line from a file's date, the DOS date-time conversions, the memo.
class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseTemporaryConfig(config_); }
    // Runs after each data row, a failed one included, so a row's default locale does not reach
    // the next test.
    void cleanup() { QLocale::setDefault(QLocale::system()); }

    void dosDateTimeText_data();
    void dosDateTimeText();
    void versionLineCarriesTheFilesDate_data();
    void versionLineCarriesTheFilesDate();
    void boxShowsTheExecutablesDate();
    void memoHoldsItsLinesAtEveryOpening();
    void onlyOkOrTheCloseBoxCloses();

private:
    // The configuration path set in initTestCase lies in this directory, which is deleted with its
    // object, so it has to be a member to last through all tests.
    QTemporaryDir config_;
};

namespace {

// A US-style, a German and a year-first locale: the orders and separators that matter.
const QStringList locales{"en_US", "de_DE", "sv_SE"};

// One packed value with its expected texts. AddRows indexes texts by the position in locales, so
// both lists must have the same order and length.
struct DosCase {
    const char* name;
    quint32 packed;
    QStringList texts; // one per locale above
};

// Rows for the date text (time false) or the time text of each case under each locale.
void AddRows(bool time, const QList<DosCase>& cases) {
    // Each case becomes one row per locale, with a name such as "date month 0, de_DE"; the 13 date
    // cases below make 39 rows, the 6 time cases 18.
    for (const DosCase& dos : cases)
        for (qsizetype i = 0; i < locales.size(); ++i)
            QTest::newRow(QByteArray(time ? "time " : "date ")
                              .append(dos.name)
                              .append(", ")
                              .append(locales[i].toLatin1())
                              .constData())
                << time << locales[i] << dos.packed << dos.texts[i];
}

} // namespace

void TestAboutBox::dosDateTimeText_data() {
    QTest::addColumn<bool>("time");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<quint32>("packed");
    QTest::addColumn<QString>("text");
    // One field out of range spoils the whole value: the date text falls back to 1 January 1980
    // even if just the time half is wrong, as in the rows for hour 24 and minute 60.
    const QStringList fallback{"1/1/80", "01.01.80", "1980-01-01"};
    // The last argument of Pack is the seconds field in two-second units: 18 stands for 36 seconds
    // and 29, the highest valid one, for 58. The leap rows cover both century rules: 2000 divides
    // by 400 and has a 29 February, 2100 does not.
    AddRows(
        false,
        {
            {"valid", Pack(1999, 3, 15, 14, 21, 18), {"3/15/99", "15.03.99", "1999-03-15"}},
            {"last day the form holds",
             Pack(2107, 12, 31, 23, 59, 29),
             {"12/31/07", "31.12.07", "2107-12-31"}},
            {"month 0", Pack(1999, 0, 15, 14, 21, 18), fallback},
            {"month 13", Pack(1999, 13, 15, 14, 21, 18), fallback},
            {"day 0", Pack(1999, 3, 0, 14, 21, 18), fallback},
            {"30 February", Pack(2000, 2, 30, 14, 21, 18), fallback},
            {"29 February 1996", Pack(1996, 2, 29, 8, 0, 0), {"2/29/96", "29.02.96", "1996-02-29"}},
            {"29 February 2000", Pack(2000, 2, 29, 8, 0, 0), {"2/29/00", "29.02.00", "2000-02-29"}},
            {"29 February 1999", Pack(1999, 2, 29, 8, 0, 0), fallback},
            {"29 February 2100", Pack(2100, 2, 29, 8, 0, 0), fallback},
            {"hour 24", Pack(1999, 3, 15, 24, 21, 18), fallback},
            {"minute 60", Pack(1999, 3, 15, 14, 60, 18), fallback},
            {"seconds field 30", Pack(1999, 3, 15, 14, 21, 30), fallback},
        });
    // The time text has a fallback of its own, noon, which also appears when only the date half is
    // bad: 30 February 1999 with a good 14:21:36 gives 12:00:00.
    const QStringList noon{"12:00:00 PM", "12:00:00", "12:00:00"};
    AddRows(true,
            {
                {"valid", Pack(1999, 3, 15, 14, 21, 18), {"2:21:36 PM", "14:21:36", "14:21:36"}},
                {"last seconds field",
                 Pack(1999, 3, 15, 9, 5, 29),
                 {"9:05:58 AM", "09:05:58", "09:05:58"}},
                {"hour 24", Pack(1999, 3, 15, 24, 21, 18), noon},
                {"minute 60", Pack(1999, 3, 15, 14, 60, 18), noon},
                {"seconds field 30", Pack(1999, 3, 15, 14, 21, 30), noon},
                {"invalid date half", Pack(1999, 2, 30, 14, 21, 18), noon},
            });
}

void TestAboutBox::dosDateTimeText() {
    QFETCH(bool, time);
    QFETCH(QString, locale);
    QFETCH(quint32, packed);
    QFETCH(QString, text);
    QLocale::setDefault(QLocale(locale));
    QCOMPARE(time ? TfrmAbout::DOSTimeToTimestr(packed) : TfrmAbout::DOSTimeToDatestr(packed),
             text);
}

void TestAboutBox::versionLineCarriesTheFilesDate_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("written");
    QTest::addColumn<QString>("line");
    const QDateTime march99(QDate(1999, 3, 15), QTime(14, 21, 36));
    QTest::newRow("US") << "en_US" << march99 << "Version 1.6 -- 3/15/99";
    QTest::newRow("German") << "de_DE" << march99 << "Version 1.6 -- 15.03.99";
    QTest::newRow("year first") << "sv_SE" << march99 << "Version 1.6 -- 1999-03-15";
    QTest::newRow("odd second") << "en_US" << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59))
                                << "Version 1.6 -- 2/29/24";
    // Dates outside 1980 to 2107 do not fit the packed form and give the fallback date; the last
    // day before and the first day after that range test both edges.
    QTest::newRow("before 1980") << "en_US" << QDateTime(QDate(1979, 12, 31), QTime(23, 0))
                                 << "Version 1.6 -- 1/1/80";
    QTest::newRow("after 2107, year first")
        << "sv_SE" << QDateTime(QDate(2108, 1, 1), QTime(1, 0)) << "Version 1.6 -- 1980-01-01";
    // An invalid QDateTime makes the test create no file at all.
    QTest::newRow("no such file, German") << "de_DE" << QDateTime() << "Version 1.6 -- 01.01.80";
}

void TestAboutBox::versionLineCarriesTheFilesDate() {
    QFETCH(QString, locale);
    QFETCH(QDateTime, written);
    QFETCH(QString, line);
    QLocale::setDefault(QLocale(locale));
    QTemporaryDir dir;
    const QString path = dir.filePath("quorvel");
    if (written.isValid()) {
        // setFileTime needs an open file, and the end of this block closes it before VersionLine
        // looks at the path.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    QCOMPARE(VersionLine(path), line);
}

void TestAboutBox::boxShowsTheExecutablesDate() {
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDate built = QFileInfo(QCoreApplication::applicationFilePath()).lastModified().date();
    auto about = Open<TfrmAbout>();
    QVERIFY(about);
    QCOMPARE(Child<QLabel>(about.get(), "lblVersion")->text(),
             "Version 1.6 -- " + QLocale().toString(built, QLocale::ShortFormat));
}

void TestAboutBox::memoHoldsItsLinesAtEveryOpening() {
    const QStringList lines{"This application is designed to work with Halvorn.",
                            "Quorvel allows you to define custom label definitions for virtually",
                            "any size label.   Labels are created using contact information from",
                            "Halvorn databases."};
    // The typed text proves that the memo accepts input; the second pass then finds the same four
    // lines again, so edits end with the window they were made in.
    for (int opening = 0; opening < 2; ++opening) {
        auto about = Open<TfrmAbout>();
        QVERIFY(about);
        auto* memo = Child<QPlainTextEdit>(about.get(), "Memo1");
        QCOMPARE(memo->toPlainText().split('\n'), lines);
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
        QTest::keyClicks(memo, "typed");
        QVERIFY(memo->toPlainText() != lines.join('\n'));
    }
}

void TestAboutBox::onlyOkOrTheCloseBoxCloses() {
    auto about = Open<TfrmAbout>();
    QVERIFY(about);
    QCOMPARE(FocusName(), "OKButton");
    Press(Qt::Key_Escape);
    QVERIFY(about->isVisible());

    auto* memo = Child<QPlainTextEdit>(about.get(), "Memo1");
    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(4, 4));
    Press(Qt::Key_Return);
    QVERIFY(about->isVisible());
    // The Return went into the memo as a line break: four lines hold three breaks, and the new one
    // makes four.
    QCOMPARE(memo->toPlainText().count('\n'), 4);

    Press(Qt::Key_Tab);
    QCOMPARE(FocusName(), "OKButton");
    Press(Qt::Key_Return);
    QVERIFY(!about->isVisible());
    QCOMPARE(about->result(), int(QDialog::Accepted));

    auto closed = Open<TfrmAbout>();
    QVERIFY(closed);
    closed->close();
    QVERIFY(!closed->isVisible());
    QCOMPARE(closed->result(), int(QDialog::Rejected));
}

QTEST_MAIN(TestAboutBox)
#include "TestAboutBox.moc"
