// The pictures are found under their resource paths once registered, in the sizes and palettes
// that the windows' frames and the buttons' transparency rely on.

#include "Resources.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QTest>

namespace {
// qRgb() sets alpha to 255, so a transparent olive pixel would not match.
constexpr QRgb Olive = qRgb(128, 128, 0);
const QList<QRgb> DiagramColours{qRgb(0, 0, 0), qRgb(255, 255, 255), qRgb(192, 192, 192)};

// Reads the pixels and not the colour table, so entries that no pixel uses stay out of the set: a
// diagram with a 256-entry table can still yield three colours.
QSet<QRgb> coloursUsed(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}
} // namespace

class TestResources : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first row, so the ":/" paths resolve by the time the
    // images are built.
    void initTestCase() { InitResources(); }

    void pictureHasItsSizeAndPalette_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("paletteSize");
        // The bottom-left pixel is olive, the colour a button leaves transparent.
        QTest::addColumn<bool>("keyed");
        // Empty: any colours of the palette.
        QTest::addColumn<QList<QRgb>>("onlyColours");

        const QSize glyph(36, 18);
        const QSize diagram(355, 159);
        for (const char* name : {"save", "exit", "cancel", "help", "ok"})
            QTest::newRow(name) << QStringLiteral(":/glyphs/%1.png").arg(name) << glyph << 256
                                << true << QList<QRgb>{};
        for (const char* name :
             {"labelsheet", "help_margins", "help_sizes", "help_gaps", "help_perpage"})
            QTest::newRow(name) << QStringLiteral(":/images/%1.png").arg(name) << diagram << 256
                                << false << DiagramColours;
        for (const char* name : {"quorvel", "about"})
            QTest::newRow(name) << QStringLiteral(":/icons/%1.png").arg(name) << QSize(32, 32) << 16
                                << false << QList<QRgb>{};
    }

    void pictureHasItsSizeAndPalette() {
        QFETCH(QString, path);
        QFETCH(QSize, size);
        QFETCH(int, paletteSize);
        QFETCH(bool, keyed);
        QFETCH(QList<QRgb>, onlyColours);

        const QImage image(path);
        // A failed load gives a null image and no exception, so it is caught here with its path.
        QVERIFY2(!image.isNull(), qPrintable(path));
        QCOMPARE(image.size(), size);
        // colorCount() is 0 for formats without a colour table, so the format is checked first.
        QCOMPARE(image.format(), QImage::Format_Indexed8);
        QCOMPARE(image.colorCount(), paletteSize);
        // Rows count from the top, so a 36 x 18 glyph is read at (0, 17).
        if (keyed)
            QCOMPARE(image.pixel(0, size.height() - 1), Olive);
        // Set equality fails on a missing colour as well as on an extra one, so a diagram must use
        // all three.
        if (!onlyColours.isEmpty())
            QCOMPARE(coloursUsed(image), QSet<QRgb>(onlyColours.cbegin(), onlyColours.cend()));
    }
};

QTEST_GUILESS_MAIN(TestResources)
#include "TestResources.moc"
