#include "StockGlyphs.h"

#include "controls/TBitBtn.h"

#include <QPixmap>
#include <QString>

void UseProgramStockGlyphs() {
    TBitBtn::setStockGlyphs([](TBitBtnKind kind) {
        switch (kind) {
        case bkOK:
            return QPixmap(QStringLiteral(":/glyphs/ok.png"));
        case bkCancel:
            return QPixmap(QStringLiteral(":/glyphs/cancel.png"));
        case bkHelp:
            return QPixmap(QStringLiteral(":/glyphs/help.png"));
        case bkCustom:
            break;
        }
        return QPixmap();
    });
}
