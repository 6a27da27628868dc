#pragma once

#include <QProxyStyle>

class QLineEdit;

// The caret of one line edit: the style's thin line, or a block over the character after it.
// Everything else is drawn by the application's style.
class CaretStyle : public QProxyStyle {
public:
    // Takes the line edit's drawing over and lives as long as it does.
    explicit CaretStyle(QLineEdit& edit);

    void setBlock(bool block);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

private:
    QLineEdit& edit_;
    bool block_ = false;
};
