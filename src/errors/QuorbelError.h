// The exception that carries a German message to the error display.
#pragma once

#include <QString>
#include <stdexcept>

class TQuorbelError : public std::runtime_error {
public:
    explicit TQuorbelError(const QString& message)
        : std::runtime_error(message.toStdString()), FMessage(message) {}

    const QString& Message() const noexcept { return FMessage; }

private:
    QString FMessage;
};
