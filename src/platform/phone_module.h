#pragma once

#include "core/module1.h"
#include "core/sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace bingo {

// The players' page is served by a module of its own (src/web), loaded only when the operator
// turns the page on: Qt Network, Qt WebSockets and the QR encoder are never loaded otherwise.
// The module knows nothing of the game's rules; what it serves comes from the program as the
// data below.

// A sheet as a phone shows it, judged by the program's own rule.
struct PhoneCard {
    std::int64_t serial = 0;
    CardRecord numbers{};
    CellMask free = 0;
    CellMask marked = 0;
    // The cells that show the sheet complete in the round's pattern; none while it is not.
    CellMask onLine = 0;
    bool bingo = false;
    // The lines a cell short, for a pattern of one line; 1 for any other a cell short.
    int reach = 0;
    // The call at which the pattern completed and its number, 0 while it is not (or when
    // the "F" cells alone complete it).
    int call = 0;
    Integer number = 0;
    QString letter;
};

// What a phone asked with a serial is told.
struct PhoneCardAnswer {
    enum class Kind { Found, Unknown, Unreadable };
    Kind kind = Kind::Unknown;
    PhoneCard card;
};

// A winner of the round, as the venue display names it: its serial and its prize.
struct PhoneWinner {
    std::int64_t serial = 0;
    QString prize;
};

// The round on the venue, once something is chosen for it: its number, its pattern (by the
// pattern's kind, which the page names in the phone's language) with its cells, and the
// winners confirmed, in the order confirmed.
struct PhoneRound {
    int number = 0;
    int pattern = 0;
    CellMask cells = 0;
    std::vector<PhoneWinner> winners;
};

// The game as the phones are shown it at one moment. Made on the program's thread and never
// changed afterwards, so the server's thread reads it without a lock.
struct PhoneGame {
    // In the order drawn, each with its letter.
    std::vector<Integer> draws;
    QString latestLetter;
    std::optional<PhoneRound> round;
    // The sheet with a serial, judged against these draws: thread-safe, it reads only data
    // that no one changes.
    std::function<PhoneCardAnswer(std::int64_t serial)> card;
};

// What keeps the server safe from a crowd, a slow phone or a deliberate attack.
struct PhoneLimits {
    int maxConnections = 1000;
    int perAddress = 12;
    // A request's line and headers.
    int headerBytes = 8192;
    int headerCount = 48;
    // From a connection's first byte to its answer written: a request that dribbles in, or
    // an answer that is not read, is cut off then.
    int requestMs = 10000;
    // Every phone is pinged this often; one that has not answered for two rounds is dropped.
    int pingMs = 30000;
    // What may wait to be written to one phone before it is dropped as too slow.
    std::int64_t sendQueueBytes = 256 * 1024;
    // Connections the kernel holds for the server to take (as many as the system allows): a
    // crowd arriving at once is taken and sorted out, not turned away to try again seconds later.
    int backlog = 4096;
};

// Where the page listens. The program listens on a LAN address (the best one, or the one the
// operator chose); tests listen on the loopback address.
struct PhoneServerSetup {
    bool loopback = false;
    // An address the operator chose; empty: the best one, followed as the network changes.
    QString address{};
    // The port to use; another is taken when it is in use. 0: any.
    std::uint16_t port = 0;
    QByteArray token{};
    PhoneLimits limits{};
};

// A QR code, square, row by row: dark modules are true. Empty when it cannot be made.
struct QrCode {
    int size = 0;
    std::vector<bool> dark;

    bool isNull() const { return size == 0; }
    bool at(int x, int y) const { return dark[std::size_t(y * size + x)]; }
};

// How the server stands, as it tells the program.
struct PhoneServerState {
    bool listening = false;
    // While listening: the page's address, for the QR code and the operator, and its code.
    QString url;
    QrCode qr;
    QString address{};
    std::uint16_t port = 0;
    // The LAN addresses the page could use, best first.
    QStringList addresses;
    // What the operator should know: a port in use, no network, an address gone.
    QString problem;
    // Phones following the game now, and connections of every kind (phones included).
    int phones = 0;
    int connections = 0;
};

// The server, made in a thread of its own that runs an event loop; it is used and destroyed
// there only. It starts listening as it is made.
class PhoneServer {
public:
    virtual ~PhoneServer() = default;
    // The game as it stands now: sent at once to every phone.
    virtual void publish(std::shared_ptr<const PhoneGame> game) = 0;
    // Stops listening and closes every connection, telling the phones that the page is going
    // away; the server is destroyed a moment later, once they could be told.
    virtual void stop() = 0;
};

// Called in the server's thread with every change of its state.
using PhoneServerReport = std::function<void(const PhoneServerState&)>;

using MakePhoneServer = PhoneServer* (*)(const PhoneServerSetup& setup, const PhoneServerReport& report);
inline constexpr char kMakePhoneServer[] = "bingo_make_phone_server";
// The module's file, found with findModule().
inline constexpr char kPhoneModule[] = "web.so";

} // namespace bingo
