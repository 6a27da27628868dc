#pragma once

#include <QPixmap>
#include <QPushButton>
#include <functional>

class QShortcut;

enum class TBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp };

// A push button with a glyph and a modal result. A focused button takes Enter in any window.
// In a dialog, a click on a button with a non-zero modal result closes the dialog with it.
class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

    // Where the stock kinds take their glyphs from: the program's pictures, given once at
    // start-up before any button is made. Until then a stock kind has no glyph.
    static void setStockGlyphs(std::function<QPixmap(TBitBtnKind)> glyphOf);

    TBitBtnKind Kind() const;
    // A stock kind gives its caption, glyph and modal result; bkOK makes the default button and
    // bkCancel the cancel button. bkCustom changes nothing.
    void setKind(TBitBtnKind kind);

    const QPixmap& Glyph() const;
    // Images side by side: enabled, then disabled (shown while the button is disabled); the
    // colour of the bottom-left pixel is transparent. Sets NumGlyphs from the strip's shape.
    void setGlyph(const QPixmap& glyph);
    int NumGlyphs() const;

    int ModalResult() const;
    void setModalResult(int result);

    // Esc pressed without modifiers clicks the cancel button while it is enabled, from any
    // control of its window that does not keep Esc for itself.
    bool Cancel() const;
    void setCancel(bool on);

private:
    void showGlyph();
    void closeDialog();

    TBitBtnKind kind_ = TBitBtnKind::bkCustom;
    QPixmap glyph_;
    int numGlyphs_ = 1;
    int modalResult_ = 0;
    QShortcut* cancelKey_ = nullptr;
};
