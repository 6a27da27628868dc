/*
 * A push button whose kind can supply its caption, picture, modal result and role in one step. A
 * click, by mouse or through the Esc shortcut, ends in closeDialog, which finishes the surrounding
 * dialog with the modal result. The pictures come from a callback shared by all buttons.
 */
#include "TBitBtn.h"

#include "TBitBtnGlyph.h"
#include "forms/Guard.h"
#include "forms/MessageDlg.h"

#include <QDialog>
#include <QShortcut>

namespace {

struct StockKind {
    const char* caption;
    int modalResult;
};

StockKind StockOf(TBitBtnKind kind) {
    switch (kind) {
    case TBitBtnKind::bkOK:
        return {"OK", mrOk};
    case TBitBtnKind::bkCancel:
        return {"Cancel", mrCancel};
    case TBitBtnKind::bkHelp:
        return {"&Help", mrNone};
    case TBitBtnKind::bkCustom:
        break;
    }
    return {"", mrNone};
}

// A local static is built on first use, so the callback can be set or read at any point of
// start-up.
std::function<QPixmap(TBitBtnKind)>& StockGlyphs() {
    static std::function<QPixmap(TBitBtnKind)> glyphOf;
    return glyphOf;
}

} // namespace

TBitBtn::TBitBtn(QWidget* parent)
    : QPushButton(parent) {
    setAutoDefault(true);
    // Connected first, and Qt runs slots in connection order, so done() is called before handlers
    // that a form adds to clicked later.
    connect(this, &QAbstractButton::clicked, this, Guarded([this] { closeDialog(); }));
}

void TBitBtn::setStockGlyphs(std::function<QPixmap(TBitBtnKind)> glyphOf) {
    StockGlyphs() = std::move(glyphOf);
}

TBitBtnKind TBitBtn::Kind() const {
    return kind_;
}

void TBitBtn::setKind(TBitBtnKind kind) {
    kind_ = kind;
    // Switching to custom keeps the caption, glyph, modal result and keys already set.
    if (kind == TBitBtnKind::bkCustom)
        return;
    const StockKind stock = StockOf(kind);
    setText(QString::fromLatin1(stock.caption));
    // The callback is asked only now: a button given its kind before setStockGlyphs ran stays
    // without a picture until its kind is set again.
    setGlyph(StockGlyphs() ? StockGlyphs()(kind) : QPixmap());
    setModalResult(stock.modalResult);
    setDefault(kind == TBitBtnKind::bkOK);
    setCancel(kind == TBitBtnKind::bkCancel);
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
    // Without this check a second call would create another Esc shortcut, and Qt fires neither of
    // two that share a key.
    if (on == Cancel())
        return;
    if (!on) {
        delete cancelKey_;
        cancelKey_ = nullptr;
        return;
    }
    // A shortcut of the button's own is live only while the button is visible and enabled.
    cancelKey_ = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // click() emits clicked, so Esc takes the same path as the mouse.
    connect(cancelKey_, &QShortcut::activated, this, Guarded([this] { click(); }));
}

void TBitBtn::showGlyph() {
    setIcon(GlyphIcon(glyph_, numGlyphs_));
    // A null glyph clears the icon but leaves the icon size as it was.
    if (!glyph_.isNull())
        setIconSize(GlyphImageSize(glyph_, numGlyphs_));
}

void TBitBtn::closeDialog() {
    if (modalResult_ == mrNone)
        return;
    // In a window that is not a QDialog the cast gives null and the modal result has no effect.
    if (auto* dialog = qobject_cast<QDialog*>(window()))
        dialog->done(modalResult_);
}
