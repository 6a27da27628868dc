// Start-up: the application title first, so that a failed table open already carries it, then
// the main window, the only window made at start-up.
#include "Labekm.h"

#include "Resources.h"
#include "StockGlyphs.h"
#include "forms/Application.h"

#include <QApplication>
#include <QIcon>
#include <algorithm>

int main(int argc, char* argv[]) {
    // The program takes no arguments: Qt is handed only the program's name, so that none of its
    // own options (-platform, -reverse, -geometry, -style ...) acts. Its environment still does.
    int qtArgc = std::min(argc, 1);
    QApplication qtApplication(qtArgc, argv);
    InitResources();
    UseProgramStockGlyphs();
    TApplication application;
    application.setIcon(QIcon(QStringLiteral(":/icons/quorvel.png")));
    application.setTitle(QStringLiteral("Quorvel"));

    auto mainWindow = std::make_unique<TFrmLabelm>();
    FrmLabelm = mainWindow.get();
    mainWindow->show();
    qtApplication.exec();
    mainWindow.reset();
    return 0;
}
