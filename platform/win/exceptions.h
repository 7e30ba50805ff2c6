// The exceptions that carry a message: the class library's xmsg and the
// framework's own, which the program's main function catches as a last
// resort.
#pragma once

#include "platform/text/text.h"
#include "platform/win/strings.h"

#include <exception>
#include <utility>

class xmsg : public std::exception {
public:
    explicit xmsg(string message) : Message(std::move(message)) {}
    const string& why() const noexcept { return Message; }
    const char* what() const noexcept override { return Message.c_str(); }

private:
    string Message;
};

// A failure of the framework (a window that cannot be made, a missing
// resource), with its message text or a string-table number.
class TXFramework : public xmsg {
public:
    explicit TXFramework(string message, UINT resourceId = 0) : xmsg(std::move(message)), ResourceId(resourceId) {}
    explicit TXFramework(UINT resourceId) : xmsg(win::LoadStringText(resourceId)), ResourceId(resourceId) {}

    UINT ResourceId;
};
