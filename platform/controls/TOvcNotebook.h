#pragma once

#include "TOvcController.h"

#include <QPointer>
#include <QStackedWidget>

// A notebook of pages that shows one page at a time, with no tabs, frame or captions. It is a
// tab stop without a focus mark that a click does not focus; while it has the focus, the paging
// keys of its controller's active command table turn its pages.
class TOvcNotebook : public QStackedWidget {
    Q_OBJECT
    Q_PROPERTY(int PageIndex READ PageIndex WRITE setPageIndex)
public:
    explicit TOvcNotebook(QWidget* parent = nullptr);

    int PageIndex() const { return currentIndex(); }
    // Shows page index; the page already shown changes nothing. Raises for an index outside
    // 0 to the last page.
    void setPageIndex(int index);
    TOvcController* Controller() const { return controller_; }
    void setController(TOvcController* controller);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPointer<TOvcController> controller_;
};
