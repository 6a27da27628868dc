#pragma once

#include <QStringList>
#include <QTableView>
#include <QTimer>

class TDataSource;
class TDBGridIndicator;
class TDBGridModel;

// A read-only list of a data source's records: one column per shown field, titled with the
// field's name, the current record marked in the indicator column and selected as a whole row.
// Arrow, page, Home and End keys and clicks make current the record drawn in the row chosen,
// found by its key; Tab leaves the grid; keys that would edit, insert or delete do nothing.
// The list is read again whenever its window becomes active.
class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(QWidget* parent = nullptr);

    void setDataSource(TDataSource* source);
    TDataSource* DataSource() const;
    // The fields to show, by name, in this order; empty (the default): every field.
    void setVisibleFields(const QStringList& names);
    const QStringList& VisibleFields() const;
    // The font of the column titles; the cells use the grid's font.
    void setTitleFont(const QFont& font);
    QFont TitleFont() const;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void moveTo(int row);
    int pageRows() const;
    void showCurrentRow();
    void sizeRows();
    void sizeColumns();

    TDBGridModel* model_;
    TDBGridIndicator* indicator_;
    QTimer countTimer_; // counts the rows once those drawn first are on the screen
};
