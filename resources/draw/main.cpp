// Draws the program's glyphs, diagrams and icons as PNG files below the folder given as argument.

#include "Diagrams.h"
#include "Glyphs.h"
#include "Icons.h"
#include "Lettering.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>
#include <exception>
#include <stdexcept>

namespace {
// The path is relative to the output folder, and draw takes no arguments, so a new picture needs
// just one more row below.
struct Picture {
    const char* path;
    QImage (*draw)();
};

// Pictures are drawn in this order and the first failure ends the run, so those listed before it
// are already on disk.
const Picture Pictures[] = {
    {"glyphs/save.png", drawSaveGlyph},
    {"glyphs/exit.png", drawExitGlyph},
    {"glyphs/cancel.png", drawCancelGlyph},
    {"glyphs/help.png", drawHelpGlyph},
    {"glyphs/ok.png", drawOkGlyph},
    {"images/labelsheet.png", drawLabelSheetDiagram},
    {"images/help_margins.png", drawMarginsDiagram},
    {"images/help_sizes.png", drawSizesDiagram},
    {"images/help_gaps.png", drawGapsDiagram},
    {"images/help_perpage.png", drawPerPageDiagram},
    {"icons/quorvel.png", drawProgramIcon},
    {"icons/about.png", drawAboutIcon},
};

// mkpath creates missing parent folders too and succeeds when the folder is already there.
void write(const QImage& image, const QString& path) {
    if (!QDir().mkpath(QFileInfo(path).path()))
        throw std::runtime_error("cannot create the folder of " + path.toStdString());
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        throw std::runtime_error(path.toStdString() + ": " + writer.errorString().toStdString());
}
} // namespace

int main(int argc, char* argv[]) {
    // Drawing needs fonts but never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform is chosen while this object is built, so the variable has to be set first; the
    // font check below needs the object in turn.
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT-FOLDER\n", argv[0]);
        return 2;
    }
    const QDir output(QString::fromLocal8Bit(argv[1]));
    try {
        // Checking before the loop means that a missing font stops the run with no picture
        // written.
        requireLetteringFont();
        for (const Picture& picture : Pictures) {
            const QString path = output.filePath(QString::fromLatin1(picture.path));
            try {
                write(picture.draw(), path);
            } catch (const std::exception& error) {
                // An error from drawing, such as a colour missing from the palette, does not say
                // which picture it arose in, so the path is put in front.
                throw std::runtime_error(path.toStdString() + ": " + error.what());
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
