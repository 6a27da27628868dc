#pragma once

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <QtGlobal>
#include <memory>

// Keeps the tests of the help windows away from the user's alias configuration.
inline void UseTemporaryConfig(const QTemporaryDir& dir) {
    qputenv("TABLEDB_CONFIG", dir.filePath(QStringLiteral("aliases.ini")).toLocal8Bit());
}

// A window made and shown as the main window's commands make it, ready for input.
template <typename Window> std::unique_ptr<Window> Open() {
    auto window = std::make_unique<Window>(nullptr);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get()))
        return nullptr;
    return window;
}

// A component of a window by its name.
template <typename T = QWidget> T* Child(const QWidget* window, const char* name) {
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found)
        qFatal("no component %s", name);
    return found;
}

// A key as the user presses it: to the widget with the focus.
inline void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

// The component that has the focus: the focus widget or, for a part of a component such as an
// item of a radio group, its nearest named parent.
inline QString FocusName() {
    for (const QWidget* widget = QApplication::focusWidget(); widget;
         widget = widget->parentWidget())
        if (!widget->objectName().isEmpty())
            return widget->objectName();
    return {};
}
