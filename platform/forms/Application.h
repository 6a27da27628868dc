#pragma once

#include <QIcon>
#include <QString>
#include <exception>

// The application object: its title captions the error box of every error that no handler
// caught. Created in main after the QApplication and before any window; the global Application
// refers to it while it lives.
class TApplication {
public:
    TApplication();
    ~TApplication();
    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    const QString& Title() const { return title_; }
    void setTitle(const QString& title) { title_ = title; }

    // The program's icon, shown by every window that has none of its own.
    void setIcon(const QIcon& icon);

    // EAbort stays silent; any other error is shown in a modal error box captioned with the
    // title, with one OK button.
    void HandleException(const std::exception& error);

private:
    QString title_;
};

extern TApplication* Application;
