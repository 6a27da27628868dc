/*
 * Makes a line edit's caret a block by reporting a wider cursor through a style proxy; other
 * metrics pass through.
 */
#include "CaretStyle.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>

// Naming the style gives the proxy a base of its own; passing the application's style object would
// transfer its ownership.
CaretStyle::CaretStyle(QLineEdit& edit)
    : QProxyStyle(QApplication::style()->name())
    , edit_(edit) {
    // QWidget::setStyle does not take ownership, so the parent link is what deletes the style.
    setParent(&edit);
    edit.setStyle(this);
}

void CaretStyle::setBlock(bool block) {
    block_ = block;
    edit_.update();
}

int CaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    if (metric != PM_TextCursorWidth || !block_)
        return QProxyStyle::pixelMetric(metric, option, widget);
    // Past the last character the block is as wide as a digit.
    const QString text = edit_.text();
    const int position = edit_.cursorPosition();
    return edit_.fontMetrics().horizontalAdvance(position < text.size() ? text.at(position)
                                                                        : QChar(u'0'));
}
