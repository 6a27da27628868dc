#pragma once

#include "DialogForm.h"

#include <QString>
#include <QtGlobal>
#include <memory>

namespace Ui {
class TfrmAbout;
}

// The about box: product name, host application, a description and a version line dated from
// the program's own executable file.
class TfrmAbout : public DialogForm {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget* owner);
    ~TfrmAbout() override;

    void FormCreate(QObject* sender);

    // The date and the time of a packed DOS date-time in the user's short date and long time
    // formats; a value that does not convert gives 1 January 1980 at noon.
    static QString DOSTimeToDatestr(quint32 dosTime);
    static QString DOSTimeToTimestr(quint32 dosTime);

private:
    std::unique_ptr<Ui::TfrmAbout> ui;
};

// "Version ", the program's version and " -- ", followed by the date of the file at the path.
QString VersionLine(const QString& executablePath);
