/*
 * Presents one field as a set of radio buttons. From field to screen, link_ calls showField, which
 * finds the matching item and passes it to select. From screen to field, a click or an arrow key
 * goes to choose, which begins the edit, selects the item and calls link_.Modified; onUpdateData
 * writes the value later. buttons_ runs parallel to items_, and changing the items or columns
 * builds the buttons anew.
 */
#include "TDBRadioGroup.h"

#include "TDBRadioGroupButton.h"
#include "data/TField.h"
#include "forms/Guard.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>

TDBRadioGroup::TDBRadioGroup(QWidget* parent)
    : QGroupBox(parent) {
    // A tab stop for the window's tab order; the focus itself goes to the item that stands for
    // the group.
    setFocusPolicy(Qt::TabFocus);
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 0, 4, 0);
    layout->setSpacing(0);
    link_.onShowField = [this] { showField(); };
    link_.onUpdateData = [this] {
        if (itemIndex_ < 0)
            link_.Field()->Clear();
        else
            link_.Field()->setAsString(valueOf(itemIndex_));
    };
}

void TDBRadioGroup::setDataSource(TDataSource* source) {
    link_.setDataSource(source);
}

TDataSource* TDBRadioGroup::DataSource() const {
    return link_.DataSource();
}

void TDBRadioGroup::setDataField(const QString& name) {
    link_.setFieldName(name);
}

const QString& TDBRadioGroup::DataField() const {
    return link_.FieldName();
}

const QStringList& TDBRadioGroup::Items() const {
    return items_;
}

void TDBRadioGroup::setItems(const QStringList& items) {
    items_ = items;
    arrangeButtons();
}

const QStringList& TDBRadioGroup::Values() const {
    return values_;
}

void TDBRadioGroup::setValues(const QStringList& values) {
    values_ = values;
    showField();
}

int TDBRadioGroup::Columns() const {
    return columns_;
}

void TDBRadioGroup::setColumns(int columns) {
    // arrangeButtons divides by this number, so it must not be 0.
    columns_ = qMax(1, columns);
    arrangeButtons();
}

int TDBRadioGroup::ItemIndex() const {
    return itemIndex_;
}

void TDBRadioGroup::keyPressEvent(QKeyEvent* event) {
    Guard([&] {
        switch (event->key()) {
        case Qt::Key_Backspace:
            link_.BeginEdit();
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            moveToNeighbour(-1);
            break;
        case Qt::Key_Down:
        case Qt::Key_Right:
            moveToNeighbour(1);
            break;
        default:
            QGroupBox::keyPressEvent(event);
        }
    });
}

bool TDBRadioGroup::eventFilter(QObject* watched, QEvent* event) {
    Guard([&] {
        if (event->type() != QEvent::FocusOut)
            return;
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // A context menu or another program taking the focus does not leave the group.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return;
        // focusWidget is already the new one here, so moving between items of the group does not
        // write the field. No focus widget at all counts as leaving.
        if (!isAncestorOf(QApplication::focusWidget()))
            link_.UpdateRecord();
    });
    return QGroupBox::eventFilter(watched, event);
}

void TDBRadioGroup::arrangeButtons() {
    // Dropped before the buttons are deleted, as the proxy is one of them; select sets a new one.
    setFocusProxy(nullptr);
    for (TDBRadioGroupButton* button : buttons_)
        delete button;
    buttons_.clear();
    auto* grid = static_cast<QGridLayout*>(layout());
    const int count = static_cast<int>(items_.size());
    // Rounds up: 5 items in 2 columns give (5 + 2 - 1) / 2 = 3 per column, and item 4 lands in row
    // 1 of column 1. Without items this is 0, but then the loop that divides by it does not run.
    const int perColumn = (count + columns_ - 1) / columns_;
    for (int index = 0; index < count; ++index) {
        auto* button = new TDBRadioGroupButton(items_[index], this);
        button->installEventFilter(this);
        connect(button, &QAbstractButton::clicked, this, Guarded([this, index] { choose(index); }));
        grid->addWidget(button, index % perColumn, index / perColumn);
        // New items follow the group in the tab order, wherever the window has put it.
        QWidget::setTabOrder(buttons_.empty() ? static_cast<QWidget*>(this) : buttons_.back(),
                             button);
        buttons_.push_back(button);
    }
    // QGridLayout does not shrink its column count, so columns left from an earlier arrangement
    // get stretch 0.
    for (int column = 0; column < grid->columnCount(); ++column)
        grid->setColumnStretch(column, column < columns_ ? 1 : 0);
    showField();
}

void TDBRadioGroup::showField() {
    int index = -1;
    if (const TField* field = link_.Field()) {
        const QString value = field->AsString();
        // Stops at the first match, so of two items with the same value the first is selected.
        for (int item = 0; item < static_cast<int>(buttons_.size()) && index < 0; ++item)
            if (valueOf(item) == value)
                index = item;
    }
    select(index);
}

void TDBRadioGroup::choose(int index) {
    // Asked first, so itemIndex_ is not moved to the new item when the record cannot be edited.
    if (!link_.BeginEdit())
        return;
    select(index);
    link_.Modified();
}

void TDBRadioGroup::select(int index) {
    itemIndex_ = index;
    // With nothing selected (-1) the first item becomes the tab stop; the others take the focus by
    // click, so Tab passes over them.
    const int tabStop = qMax(index, 0);
    for (int item = 0; item < static_cast<int>(buttons_.size()); ++item) {
        buttons_[item]->setChecked(item == index);
        buttons_[item]->setFocusPolicy(item == tabStop ? Qt::StrongFocus : Qt::ClickFocus);
    }
    setFocusProxy(buttons_.empty() ? nullptr : buttons_[tabStop]);
}

void TDBRadioGroup::moveToNeighbour(int step) {
    const int count = static_cast<int>(buttons_.size());
    for (int item = 0; item < count; ++item) {
        if (buttons_[item]->hasFocus()) {
            // Adding count makes the step wrap: from item 0 of 3, step -1 gives (0 - 1 + 3) % 3 =
            // 2, where the plain remainder would be -1.
            const int next = (item + step + count) % count;
            buttons_[next]->setFocus(Qt::OtherFocusReason);
            choose(next);
            return;
        }
    }
}

QString TDBRadioGroup::valueOf(int index) const {
    // With the items Yes and No and the single value Y, item 0 stands for Y and item 1 for No.
    return index < values_.size() ? values_[index] : items_[index];
}
