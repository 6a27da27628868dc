/*
 * Hands TBitBtn a callback that loads the picture for a button kind from the program's resources;
 * it is called whenever a stock kind is set.
 */
#include "StockGlyphs.h"

#include "controls/TBitBtn.h"

#include <QPixmap>
#include <QString>

void UseProgramStockGlyphs() {
    TBitBtn::setStockGlyphs([](TBitBtnKind kind) {
        switch (kind) {
        case TBitBtnKind::bkOK:
            return QPixmap(QStringLiteral(":/glyphs/ok.png"));
        case TBitBtnKind::bkCancel:
            return QPixmap(QStringLiteral(":/glyphs/cancel.png"));
        case TBitBtnKind::bkHelp:
            return QPixmap(QStringLiteral(":/glyphs/help.png"));
        // A custom button has no stock picture and gets a null pixmap.
        case TBitBtnKind::bkCustom:
            break;
        }
        return QPixmap();
    });
}
