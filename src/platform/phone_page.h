#pragma once

#include "platform/phone_module.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

namespace bingo {

// The page that players open on their phones, as the windows see it. Neither call waits for
// the network: the server runs in a thread of its own, and what becomes of it comes back
// through onState, on the program's thread.
class PhonePage {
public:
    virtual ~PhonePage() = default;
    // Serves the page behind this token, on the address chosen (empty: the best), loading its
    // module the first time; a page already on moves to the new token and address.
    virtual void turnOn(const QByteArray& token, const QString& address) = 0;
    // Stops listening and closes every connection.
    virtual void turnOff() = 0;
    virtual bool on() const = 0;
    // The game as the phones are to see it from now on; sent at once while the page is on.
    virtual void publish(std::shared_ptr<const PhoneGame> game) = 0;

    // Each state of the server while the page is on, on the program's thread.
    std::function<void(const PhoneServerState&)> onState;
};

} // namespace bingo
