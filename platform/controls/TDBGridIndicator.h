#pragma once

#include <QHeaderView>

// The narrow column left of a grid's rows that marks the current row with an arrow.
class TDBGridIndicator : public QHeaderView {
    Q_OBJECT
public:
    explicit TDBGridIndicator(QWidget* parent = nullptr);

    void setCurrentRow(int row);
    QSize sizeHint() const override;
    void setModel(QAbstractItemModel* model) override;

signals:
    void RowPressed(int row);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void countRows();

    int currentRow_ = -1;
};
