#pragma once

#include "LabelTableFixture.h"

#include "Labekm.h"
#include "support/ModalResponder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <memory>

// The real main window over a label table of the test's own, with its boxes answered through
// the boxes themselves.
class MainWindowFixture {
public:
    MainWindowFixture()
        : boxes(std::make_unique<ModalResponder>()) {}

    // Builds the window (boxes raised while it opens its table are answered from the queue),
    // shows it and waits until it takes input.
    bool open() {
        window = std::make_unique<TFrmLabelm>();
        window->show();
        return active();
    }

    // Waits until the window takes input again, as after a modal box has closed.
    bool active() {
        if (QApplication::activeModalWidget())
            return false;
        window->activateWindow();
        return QTest::qWaitForWindowActive(window.get());
    }

    template <typename T = QWidget> T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        if (!found)
            qFatal("no component %s", name);
        return found;
    }
    QAbstractButton* button(const char* name) const { return child<QAbstractButton>(name); }
    QString focusName() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    // The buttons Save, Cancel, Exit, Add Label, Delete Label that are enabled, then whether
    // the list is enabled and the covering panel shown: the window's state at a glance.
    QString layout() const {
        QStringList on;
        for (const char* name : {"BtnSave", "BtnCancel", "BtnExit", "BtnAdd", "BtnDelete"}) {
            if (button(name)->isEnabled())
                on.append(QString::fromLatin1(name));
        }
        on.append(child("DBGridLbl")->isEnabled() ? QStringLiteral("list")
                                                  : QStringLiteral("no list"));
        if (child("PnlHide")->isVisible())
            on.append(QStringLiteral("panel"));
        return on.join(QLatin1Char(' '));
    }

    LabelTableFixture table;
    std::unique_ptr<ModalResponder> boxes;
    std::unique_ptr<TFrmLabelm> window;
};

inline const QString kBrowsing = QStringLiteral("BtnExit BtnAdd BtnDelete list");
inline const QString kEditing = QStringLiteral("BtnSave BtnCancel no list panel");
inline const QString kInserting = QStringLiteral("BtnSave BtnCancel no list");
inline const QString kTypedInsert = QStringLiteral("BtnSave BtnCancel list");
inline const QString kOpenFailed =
    QStringLiteral("BtnSave BtnCancel BtnExit BtnAdd BtnDelete list panel");
