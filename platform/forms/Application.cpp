#include "forms/Application.h"

#include "forms/Guard.h"
#include "forms/MessageForm.h"
#include "runtime/Exceptions.h"

#include <QApplication>
#include <QtGlobal>

TApplication* Application = nullptr;

namespace {

QString MessageOf(const std::exception& error) {
    if (const auto* exception = dynamic_cast<const Exception*>(&error))
        return exception->Message();
    return QString::fromUtf8(error.what());
}

// A message that ends in a letter, a digit or any other character sorting after '.' gets a full
// stop; one that ends in '.', or in a character sorting before it ('!', ')'), is left alone.
QString WithFullStop(QString message) {
    if (!message.isEmpty() && message.back().unicode() > u'.')
        message += u'.';
    return message;
}

} // namespace

TApplication::TApplication()
    : title_(QCoreApplication::applicationName()) {
    Q_ASSERT(!Application);
    Application = this;
}

TApplication::~TApplication() {
    Application = nullptr;
}

void TApplication::setIcon(const QIcon& icon) {
    QApplication::setWindowIcon(icon);
}

void TApplication::HandleException(const std::exception& error) {
    if (dynamic_cast<const EAbort*>(&error))
        return;
    TMessageForm box(WithFullStop(MessageOf(error)), TMsgDlgType::mtError, TMsgDlgBtn::mbOK);
    box.setWindowTitle(title_);
    box.exec();
}

void ApplicationHandleException(const std::exception& error) {
    if (Application)
        Application->HandleException(error);
    else
        qCritical("%s", error.what());
}

void ApplicationHandleUnknownException() {
    ApplicationHandleException(Exception(QStringLiteral("Unknown error")));
}
