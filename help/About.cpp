#include "About.h"

#include "ui_About.h"

#include "FileDate.h"
#include "ProgramVersion.h"
#include "forms/Guard.h"
#include "runtime/DateTime.h"
#include "runtime/Exceptions.h"
#include "runtime/Formatting.h"

#include <QCoreApplication>
#include <QLatin1String>

namespace {

// What a packed value that does not convert stands for: the first day the packed form holds,
// at noon. It is formatted like any other value, so it reads right under every locale.
QDateTime DosDateTimeOrFallback(quint32 dosTime) {
    try {
        return DosDateTimeToDateTime(dosTime);
    } catch (const EConvertError&) {
        return QDateTime(QDate(1980, 1, 1), QTime(12, 0));
    }
}

} // namespace

TfrmAbout::TfrmAbout(QWidget* owner)
    : DialogForm(owner)
    , ui(std::make_unique<Ui::TfrmAbout>()) {
    ui->setupUi(this);
    Guard([this] { FormCreate(this); });
    ui->OKButton->setFocus();
}

TfrmAbout::~TfrmAbout() = default;

void TfrmAbout::FormCreate(QObject*) {
    ui->lblVersion->setText(VersionLine(QCoreApplication::applicationFilePath()));
    ui->lblVersion->adjustSize();
}

QString TfrmAbout::DOSTimeToDatestr(quint32 dosTime) {
    return DateToStr(DosDateTimeOrFallback(dosTime).date());
}

QString TfrmAbout::DOSTimeToTimestr(quint32 dosTime) {
    return TimeToStr(DosDateTimeOrFallback(dosTime).time());
}

QString VersionLine(const QString& executablePath) {
    // A file without a date reads as one whose date does not convert (month 0).
    const quint32 noDate = 0;
    return Format(QStringLiteral("Version %1 -- %s").arg(QLatin1String(ProgramVersion)),
                  {TfrmAbout::DOSTimeToDatestr(FileDosDateTime(executablePath).value_or(noDate))});
}
