#include "LabelTableFixture.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program as a user starts it, in a process of its own.
class TestStartUp : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void argumentsAreIgnored_data();
    void argumentsAreIgnored();

private:
    // The main window as the program first draws it on a platform that writes each drawing to
    // a picture file.
    static QImage FirstDrawing(const QStringList& arguments);

    LabelTableFixture table_;
    QImage plain_;
};

QImage TestStartUp::FirstDrawing(const QStringList& arguments) {
    QTemporaryDir dir;
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("minimal:enable_fonts"));
    environment.insert(QStringLiteral("QT_DEBUG_BACKINGSTORE"), QStringLiteral("1"));
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(QUORVEL_PATH), arguments);
    // The first drawing is complete once the next one is begun.
    [&] {
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(dir.filePath(QStringLiteral("output0001.png"))),
                                 20000);
    }();
    program.kill();
    program.waitForFinished();
    return QImage(dir.filePath(QStringLiteral("output0000.png")));
}

void TestStartUp::initTestCase() {
    table_.createTable({LabelTableFixture::label(QStringLiteral("Alpha"))});
    plain_ = FirstDrawing({});
    QVERIFY(!plain_.isNull());
}

void TestStartUp::argumentsAreIgnored_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("platform") << QStringList{"-platform", "offscreen"};
    QTest::newRow("mirrored layout") << QStringList{"-reverse"};
    QTest::newRow("style") << QStringList{"-style", "fusion"};
}

void TestStartUp::argumentsAreIgnored() {
    QFETCH(QStringList, arguments);
    QCOMPARE(FirstDrawing(arguments), plain_);
}

QTEST_MAIN(TestStartUp)
#include "TestStartUp.moc"
