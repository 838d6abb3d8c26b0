#pragma once

#include "addresses.h"
#include "http_request.h"
#include "page.h"
#include "platform/phone_module.h"

#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <QWebSocketServer>

#include <array>
#include <memory>
#include <optional>
#include <unordered_map>

class QTcpSocket;
class QWebSocket;

namespace bingo::web {

class Server;

// Takes each connection the kernel hands over, or refuses it at once where the limits say.
class Listener : public QTcpServer {
    Q_OBJECT

public:
    explicit Listener(Server& server) : server_(server) {}

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    Server& server_;
};

// The page's server: plain HTTP for the page itself, a WebSocket for the game as it goes.
// Qt HttpServer of Qt 6.4 is not used: it upgrades a WebSocket on any path before the
// program could refuse a wrong token, and keeps a request of any size in memory, without a
// limit on its headers, its time or its connections. Requests are read here, strictly, and
// only a request already checked is handed to Qt WebSockets for its handshake.
class Server : public QObject, public PhoneServer {
    Q_OBJECT

public:
    Server(const PhoneServerSetup& setup, PhoneServerReport reporter);
    ~Server() override;

    void publish(std::shared_ptr<const PhoneGame> game) override;
    void stop() override;

    void accept(qintptr descriptor);

private:
    // A connection whose request is being read and answered.
    struct Pending {
        QTcpSocket* socket = nullptr;
        QByteArray received;
        QTimer deadline;
    };
    struct Phone {
        QWebSocket* socket = nullptr;
        std::int64_t serial = 0;
        qint64 heardAt = 0;
    };

    void listen();
    void listenOn(const QHostAddress& address, const QString& why);
    void closeListener();
    void networkChanged();
    void readRequest(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const HttpRequest& request);
    void refuse(QTcpSocket* socket, int status, const QByteArray& extraHeaders = {});
    void upgrade(QTcpSocket* socket);
    void welcome();
    void dropPhone(QWebSocket* socket);
    void pingPhones();
    void send(Phone& phone, QHash<std::int64_t, QString>& cards);
    QString message(std::int64_t serial, QHash<std::int64_t, QString>& cards) const;
    void tellPhones();
    void report();
    // The page's serial from a WebSocket path, 0 for none; nothing for a path that is not one.
    std::optional<std::int64_t> livePath(const QByteArray& target) const;

    PhoneServerSetup setup_;
    PhoneServerReport report_;
    PhoneServerState state_;
    std::unique_ptr<Listener> listener_;
    QWebSocketServer sockets_;
    std::unique_ptr<NetworkWatcher> watcher_;
    QHostAddress listening_;
    QByteArray origin_;
    std::array<std::optional<Page>, 2> pages_;

    std::unordered_map<QTcpSocket*, std::unique_ptr<Pending>> pending_;
    std::unordered_map<QWebSocket*, Phone> phones_;
    // Connections of every kind, in all and by the address they come from.
    int connections_ = 0;
    QHash<QHostAddress, int> byAddress_;

    std::shared_ptr<const PhoneGame> game_;
    // The common part of the message for the game on show.
    QByteArray gameJson_;
    QTimer ping_;
    QTimer tell_;
    QElapsedTimer clock_;
    bool stopped_ = false;
    // The context of the counts kept for each socket: made last and gone first, so that no
    // count is kept once the server is going.
    QObject counts_;
};

} // namespace bingo::web
