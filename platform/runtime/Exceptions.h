#pragma once

#include <QString>
#include <exception>

// The error classes of the platform. Every error the program raises derives from Exception and
// carries the message the user sees.
class Exception : public std::exception {
public:
    explicit Exception(QString message)
        : message_(std::move(message))
        , utf8_(message_.toUtf8()) {}
    const QString& Message() const { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// Stops an operation without a message: the party that raised it has told the user already.
class EAbort : public Exception {
public:
    EAbort()
        : Exception(QStringLiteral("Operation aborted")) {}
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// Errors of the table layer: state rules of a data set and field look-ups.
class EDatabaseError : public Exception {
public:
    using Exception::Exception;
};

// A refusal of the table store itself, with the kind of refusal so that callers can tell a key
// violation apart from a lock or a read-only file without reading the text.
class EDBEngineError : public EDatabaseError {
public:
    enum class Kind {
        AliasNotDefined,
        TableMissing,
        AccessDenied,
        NotATable,
        KeyViolation,
        ReadOnly,
        Locked,
        RecordChanged,
        RecordDeleted,
        Other
    };
    EDBEngineError(Kind kind, QString message)
        : EDatabaseError(std::move(message))
        , kind_(kind) {}
    Kind ErrorKind() const { return kind_; }

private:
    Kind kind_;
};
