#include "TBitBtn.h"

#include "TBitBtnGlyph.h"
#include "runtime/Guard.h"
#include "runtime/MessageDlg.h"

#include <QDialog>
#include <QShortcut>

namespace {

struct StockKind {
    const char* caption;
    const char* glyph;
    int modalResult;
};

StockKind StockOf(TBitBtnKind kind) {
    switch (kind) {
    case bkOK:
        return {"OK", ":/glyphs/ok.png", mrOk};
    case bkCancel:
        return {"Cancel", ":/glyphs/cancel.png", mrCancel};
    case bkHelp:
        return {"&Help", ":/glyphs/help.png", mrNone};
    case bkCustom:
        break;
    }
    return {"", "", mrNone};
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent)
    : QPushButton(parent) {
    setAutoDefault(true);
    connect(this, &QAbstractButton::clicked, this, Guarded([this] { closeDialog(); }));
}

TBitBtnKind TBitBtn::Kind() const {
    return kind_;
}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    if (kind == bkCustom)
        return;
    const StockKind stock = StockOf(kind);
    setText(QString::fromLatin1(stock.caption));
    setGlyph(QPixmap(QString::fromLatin1(stock.glyph)));
    setModalResult(stock.modalResult);
    setDefault(kind == bkOK);
    setCancel(kind == bkCancel);
}

const QPixmap& TBitBtn::Glyph() const {
    return glyph_;
}

void TBitBtn::setGlyph(const QPixmap& glyph) {
    glyph_ = glyph;
    numGlyphs_ = GlyphCountOf(glyph);
    showGlyph();
}

int TBitBtn::NumGlyphs() const {
    return numGlyphs_;
}

int TBitBtn::ModalResult() const {
    return modalResult_;
}

void TBitBtn::setModalResult(int result) {
    modalResult_ = result;
}

bool TBitBtn::Cancel() const {
    return cancelKey_ != nullptr;
}

void TBitBtn::setCancel(bool on) {
    if (on == Cancel())
        return;
    if (!on) {
        delete cancelKey_;
        cancelKey_ = nullptr;
        return;
    }
    // A shortcut of the button's own is live only while the button is visible and enabled.
    cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(cancelKey_, &QShortcut::activated, this, Guarded([this] { click(); }));
}

void TBitBtn::showGlyph() {
    setIcon(GlyphIcon(glyph_, numGlyphs_));
    if (!glyph_.isNull())
        setIconSize(GlyphImageSize(glyph_, numGlyphs_));
}

void TBitBtn::closeDialog() {
    if (modalResult_ == mrNone)
        return;
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(modalResult_);
}
