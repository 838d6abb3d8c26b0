#pragma once

#include "platform/phone_page.h"

#include <QLibrary>
#include <QObject>
#include <QThread>

#include <memory>

namespace bingo {

// The page served by its module in a thread of its own, so that a crowd of phones, a slow one
// or an attack never holds up the roulette. The module is loaded in that thread when the page
// is first turned on; a program whose page stays off never loads it.
class QtPhonePage : public PhonePage {
public:
    // Where and within which limits the page is served; the token and address come with turnOn.
    explicit QtPhonePage(const PhoneServerSetup& place);
    ~QtPhonePage() override;
    QtPhonePage(const QtPhonePage&) = delete;
    QtPhonePage& operator=(const QtPhonePage&) = delete;

    void turnOn(const QByteArray& token, const QString& address) override;
    void turnOff() override;
    bool on() const override { return on_; }
    void publish(std::shared_ptr<const PhoneGame> game) override;

    // Where the next turnOn serves; tests set their own port and limits.
    PhoneServerSetup place;

private:
    // In the server's thread.
    void serve(const PhoneServerSetup& setup, std::shared_ptr<const PhoneGame> game, int turn);
    void stopServing();
    bool load(int turn);
    void report(const PhoneServerState& state, int turn);

    // Lives in the program's thread: the reports are handed to it.
    QObject here_;
    QThread thread_;
    // Lives in the server's thread: what is handed to it runs there.
    QObject inbox_;
    QLibrary module_;
    MakePhoneServer make_ = nullptr;
    bool loadTried_ = false;
    QString loadProblem_;
    std::unique_ptr<PhoneServer> server_;
    // A server told to stop, kept a moment so that its phones hear of it.
    std::unique_ptr<PhoneServer> stopping_;

    // In the program's thread.
    std::shared_ptr<const PhoneGame> game_;
    bool on_ = false;
    bool started_ = false;
    // Counts the turns on: a report of an earlier one is not shown.
    int turn_ = 0;
};

} // namespace bingo
