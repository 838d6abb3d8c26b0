/*
 * Serves the bingo page and its live game to phones, answering plain HTTP itself and leaving the
 * WebSocket protocol to Qt. An accepted descriptor becomes a socket with an entry in pending_;
 * readRequest gathers its bytes and answer checks them, then the socket gets one response and
 * closes, or passes through upgrade and welcome into phones_. publish keeps the newest game and
 * sends it out, with a card where a phone asked for one. listen and networkChanged choose the
 * address, on which origin, pages, URL and QR code depend. stopped_ keeps late signals from
 * starting anything again.
 */
#include "phone_server.h"

#include "qr.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>
#include <QWebSocket>

#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

namespace bingo::web {

namespace {

const char* reason(int status)
{
    // A status without a case here still goes out, but with the bare word "Error".
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 414: return "URI Too Long";
    case 426: return "Upgrade Required";
    case 431: return "Request Header Fields Too Large";
    default: return "Error";
    }
}

// Every answer: nothing cached, nothing guessed at by the browser, the address given to no
// one, no frame, no window of another site, no device of the phone.
QByteArray response(int status, const QByteArray& type, const QByteArray& body, const QByteArray& policy,
                    const QByteArray& extraHeaders = {})
{
    QByteArray r = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    r += "Content-Type: " + type + "\r\n";
    // The length counts the bytes of the encoded body, not its characters: a Japanese character
    // takes several bytes in UTF-8.
    r += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    r += "Connection: close\r\n"
         "Cache-Control: no-store\r\n"
         "X-Content-Type-Options: nosniff\r\n"
         "Referrer-Policy: no-referrer\r\n"
         "X-Frame-Options: DENY\r\n"
         "Cross-Origin-Opener-Policy: same-origin\r\n"
         "Cross-Origin-Resource-Policy: same-origin\r\n"
         "Permissions-Policy: camera=(), microphone=(), geolocation=(), interest-cohort=()\r\n";
    r += "Content-Security-Policy: " + policy + "\r\n";
    // Each extra header must bring its own line end, as "Allow: GET\r\n" does, because the next
    // line adds just the empty line that ends the headers.
    r += extraHeaders;
    r += "\r\n";
    r += body;
    return r;
}

bool sameSecret(QByteArrayView a, QByteArrayView b)
{
    // As long to compare for every wrong token of a length, wherever it differs.
    if (a.size() != b.size())
        return false;
    // Differences are gathered without leaving the loop early: one differing pair, such as 'a' ^
    // 'b' = 3, leaves a bit in diff that no later byte can clear.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString hostText(const QHostAddress& a)
{
    return a.protocol() == QAbstractSocket::IPv6Protocol ? QLatin1Char('[') + a.toString() + QLatin1Char(']')
                                                         : a.toString();
}

// Builds the part of a message that is the same for all phones. The result is not valid JSON by
// itself: message() must add the closing brace.
QByteArray gameObject(const PhoneGame& game)
{
    QJsonArray draws;
    for (Integer x : game.draws)
        draws.append(int(x));
    QJsonObject o{{QStringLiteral("draws"), draws}, {QStringLiteral("letter"), game.latestLetter}};
    // Without a round the key is left out altogether, so the script has to expect its absence and
    // not an empty object.
    if (game.round) {
        QJsonArray winners;
        for (const PhoneWinner& w : game.round->winners)
            winners.append(QJsonObject{{QStringLiteral("serial"), qint64(w.serial)}, {QStringLiteral("prize"), w.prize}});
        o.insert(QStringLiteral("round"), QJsonObject{{QStringLiteral("number"), game.round->number},
                                                      {QStringLiteral("pattern"), game.round->pattern},
                                                      {QStringLiteral("cells"), qint64(game.round->cells)},
                                                      {QStringLiteral("winners"), winners}});
    }
    QByteArray json = QJsonDocument(o).toJson(QJsonDocument::Compact);
    // Left open, so that a phone's own card can follow.
    json.chop(1);
    return json;
}

// Gives a complete object, unlike gameObject. A card that was found brings its cells and state;
// one that could not be read has found false and unreadable true; otherwise found is false and
// nothing more is said.
QByteArray cardObject(std::int64_t serial, const PhoneCardAnswer& answer)
{
    QJsonObject o{{QStringLiteral("serial"), qint64(serial)},
                  {QStringLiteral("found"), answer.kind == PhoneCardAnswer::Kind::Found}};
    if (answer.kind == PhoneCardAnswer::Kind::Unreadable)
        o.insert(QStringLiteral("unreadable"), true);
    if (answer.kind == PhoneCardAnswer::Kind::Found) {
        const PhoneCard& c = answer.card;
        QJsonArray cells;
        // The numbers are counted from 1 here but from 0 in the JSON array: numbers[1] becomes
        // cells[0] and numbers[25] becomes cells[24].
        for (int k = 1; k <= 25; ++k)
            cells.append(int(c.numbers[std::size_t(k)]));
        o.insert(QStringLiteral("cells"), cells);
        o.insert(QStringLiteral("free"), qint64(c.free));
        o.insert(QStringLiteral("marked"), qint64(c.marked));
        o.insert(QStringLiteral("line"), qint64(c.onLine));
        o.insert(QStringLiteral("bingo"), c.bingo);
        o.insert(QStringLiteral("reach"), c.reach);
        o.insert(QStringLiteral("call"), c.call);
        o.insert(QStringLiteral("number"), int(c.number));
        o.insert(QStringLiteral("letter"), c.letter);
    }
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

// Room for every connection allowed, where the system lets the program have it: a shell's
// usual 1024 descriptors would end the accepting before the limit does.
int descriptorsFor(int connections)
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0)
        return connections;
    // 256 descriptors are kept beyond the connections. For 2000 connections 2256 are wanted: with
    // a soft limit of 1024 and a hard one of 4096 the soft limit is raised to 2256 and 2000 is
    // returned; with a hard limit of 1024 the result is 1024 - 256 = 768.
    const rlim_t wanted = rlim_t(connections) + 256;
    if (limit.rlim_cur < wanted) {
        limit.rlim_cur = std::min(wanted, limit.rlim_max);
        setrlimit(RLIMIT_NOFILE, &limit);
        // Read again because the raise may have failed; the result must rest on the limit that
        // really holds.
        getrlimit(RLIMIT_NOFILE, &limit);
    }
    // rlim_t is unsigned, so the comparison has to come before the subtraction, which would
    // otherwise wrap round to a huge number.
    return int(std::min<rlim_t>(rlim_t(connections), limit.rlim_cur > 256 ? limit.rlim_cur - 256 : 0));
}

} // namespace

void Listener::incomingConnection(qintptr descriptor)
{
    // The raw descriptor goes straight to the server, so no QTcpSocket is made and queued by
    // QTcpServer, and the limits are checked before a socket object exists.
    server_.accept(descriptor);
}

Server::Server(const PhoneServerSetup& setup, PhoneServerReport reporter)
    : setup_(setup),
      report_(std::move(reporter)),
      sockets_(QStringLiteral("marlop-bingo"), QWebSocketServer::NonSecureMode)
{
    clock_.start();
    // Lowered before anything reads it: the pending limit below and the check in accept() both use
    // the number the system can bear.
    setup_.limits.maxConnections = descriptorsFor(setup_.limits.maxConnections);
    sockets_.setHandshakeTimeout(setup_.limits.requestMs);
    sockets_.setMaxPendingConnections(setup_.limits.maxConnections);
    connect(&sockets_, &QWebSocketServer::newConnection, this, &Server::welcome);
    ping_.setInterval(setup_.limits.pingMs);
    connect(&ping_, &QTimer::timeout, this, &Server::pingPhones);
    tell_.setSingleShot(true);
    tell_.setInterval(1000);
    // The counts are read when the timer fires, not when it was started, so ten phones joining
    // within the second make one report with the final number.
    connect(&tell_, &QTimer::timeout, this, [this] {
        state_.phones = int(phones_.size());
        state_.connections = connections_;
        report();
    });
    if (!setup_.loopback) {
        watcher_ = std::make_unique<NetworkWatcher>();
        connect(watcher_.get(), &NetworkWatcher::changed, this, &Server::networkChanged);
    }
    // Comes last because it reports at once: the reporter can be called before this constructor
    // has returned.
    listen();
}

Server::~Server()
{
    // Set before the sockets go, since their destroyed signals still reach tellPhones(), which
    // must not start the timer again.
    stopped_ = true;
    // The sockets go while the counts they keep are still here.
    const auto phones = std::exchange(phones_, {});
    for (const auto& [socket, phone] : phones) {
        // Without this, deleting the socket could run the disconnected handler, which works on the
        // lists and calls deleteLater on an object already being destroyed. The counting
        // connection has counts_ as its receiver and stays.
        socket->disconnect(this);
        delete socket;
    }
    const auto pending = std::exchange(pending_, {});
    for (const auto& [socket, p] : pending) {
        socket->disconnect(this);
        delete socket;
    }
}

// Ends the service for good while the object lives on: listen() returns at once from now on, and
// no report follows. Unanswered sockets are cut, while phones are sent a close code that tells
// them the server is going away.
void Server::stop()
{
    stopped_ = true;
    watcher_.reset();
    closeListener();
    ping_.stop();
    tell_.stop();
    // Closing may tell of the disconnection at once, which takes the socket off its list.
    std::vector<QTcpSocket*> unanswered;
    for (const auto& [socket, p] : pending_)
        unanswered.push_back(socket);
    for (QTcpSocket* socket : unanswered)
        socket->abort();
    std::vector<QWebSocket*> phones;
    for (const auto& [socket, phone] : phones_)
        phones.push_back(socket);
    for (QWebSocket* socket : phones)
        socket->close(QWebSocketProtocol::CloseCodeGoingAway);
}

void Server::listen()
{
    if (stopped_)
        return;
    if (setup_.loopback) {
        listenOn(QHostAddress(QHostAddress::LocalHost), {});
        return;
    }
    const QList<QHostAddress> lan = rankAddresses(machineAddresses());
    state_.addresses.clear();
    for (const QHostAddress& a : lan)
        state_.addresses << a.toString();
    QHostAddress chosen;
    QString why;
    const QHostAddress asked(setup_.address);
    if (!setup_.address.isEmpty() && lan.contains(asked)) {
        chosen = asked;
    } else if (!lan.isEmpty()) {
        chosen = lan.front();
        if (!setup_.address.isEmpty())
            why = QCoreApplication::translate("phone_server", "選んだアドレス %1 はいまありません。%2 で公開しています。")
                      .arg(setup_.address, chosen.toString());
    }
    if (chosen.isNull()) {
        // Having no address is a state to wait in, not an end: the watcher's next change leads to
        // listen() again.
        closeListener();
        state_.listening = false;
        state_.url.clear();
        state_.qr = {};
        state_.problem = QCoreApplication::translate("phone_server", "ネットワークにつながっていません。つながると公開します。");
        report();
        return;
    }
    listenOn(chosen, why);
}

void Server::listenOn(const QHostAddress& address, const QString& why)
{
    // The old listener must go first, or it would itself hold the port when the same address and
    // port are taken again.
    closeListener();
    listener_ = std::make_unique<Listener>(*this);
    listener_->setListenBacklogSize(setup_.limits.backlog);
    QString problem = why;
    if (!listener_->listen(address, setup_.port)) {
        const bool inUse = listener_->serverError() == QAbstractSocket::AddressInUseError;
        // Port 0 lets the system choose a free one. setup_.port keeps the configured number, so
        // the next listen() tries that one first again.
        if (setup_.port != 0 && inUse && listener_->listen(address, 0)) {
            problem = QCoreApplication::translate("phone_server", "ポート %1 はほかのプログラムが使っているため、ポート %2 で公開しています。")
                          .arg(setup_.port)
                          .arg(listener_->serverPort());
        } else {
            state_.listening = false;
            state_.url.clear();
            state_.qr = {};
            state_.problem = QCoreApplication::translate("phone_server", "公開できません（%1 のポート %2: %3）。")
                                 .arg(address.toString())
                                 .arg(setup_.port)
                                 .arg(listener_->errorString());
            listener_.reset();
            report();
            return;
        }
    }
    listening_ = address;
    // Has to follow a successful listen, as the real port is known only then. answer() compares
    // the Host and Origin headers with this text byte for byte.
    origin_ = (hostText(address) + QLatin1Char(':') + QString::number(listener_->serverPort())).toLatin1();
    // The pages are made anew for each address because their policy names the origin the script
    // may connect to. The enum's value is the index, here and in answer().
    for (PageLanguage language : {PageLanguage::Japanese, PageLanguage::English})
        pages_[std::size_t(language)] = makePage(language, origin_);
    state_.listening = true;
    state_.address = address.toString();
    state_.port = listener_->serverPort();
    state_.url = QStringLiteral("http://") + QString::fromLatin1(origin_) + QLatin1Char('/')
                 + QString::fromLatin1(setup_.token) + QLatin1Char('/');
    state_.qr = encodeQr(state_.url.toLatin1());
    state_.problem = problem;
    report();
}

// Stops new connections only: sockets already accepted are children of the Server, not of the
// listener, and live on.
void Server::closeListener()
{
    listener_.reset();
    listening_.clear();
}

void Server::networkChanged()
{
    if (stopped_)
        return;
    const QList<QHostAddress> lan = rankAddresses(machineAddresses());
    QStringList addresses;
    for (const QHostAddress& a : lan)
        addresses << a.toString();
    // While the served address is still there the listener is left alone, since a new one would
    // mean new pages and perhaps another port.
    if (listener_ && lan.contains(listening_)) {
        // Phones follow this address already: a new network beside it changes nothing for them.
        if (addresses != state_.addresses) {
            state_.addresses = addresses;
            report();
        }
        return;
    }
    // Taken before listen(), which clears listening_ on its way.
    const QString gone = listener_ ? listening_.toString() : QString();
    listen();
    if (!gone.isEmpty()) {
        // listen() has already reported with its own problem text; this replaces it with one that
        // names the lost address, and reports again.
        state_.problem = QCoreApplication::translate("phone_server", "アドレス %1 がなくなりました。").arg(gone)
                         + (state_.listening ? QCoreApplication::translate("phone_server", "%1 で公開しています。").arg(state_.address)
                                             : QCoreApplication::translate("phone_server", "ネットワークにつながると公開します。"));
        report();
    }
}

// Owns the descriptor until a QTcpSocket has taken it over, so each early return has to close it.
void Server::accept(qintptr descriptor)
{
    sockaddr_storage peer{};
    socklen_t length = sizeof peer;
    if (stopped_ || connections_ >= setup_.limits.maxConnections
        || ::getpeername(int(descriptor), reinterpret_cast<sockaddr*>(&peer), &length) != 0) {
        ::close(int(descriptor));
        return;
    }
    // Holds the address without the port, so that all connections from one phone count together.
    const QHostAddress from(reinterpret_cast<sockaddr*>(&peer));
    // An address not yet in the table gives 0. With a limit of 3, a fourth connection at the same
    // time is closed.
    if (byAddress_.value(from) >= setup_.limits.perAddress) {
        ::close(int(descriptor));
        return;
    }
    auto* socket = new QTcpSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        delete socket;
        ::close(int(descriptor));
        return;
    }
    ++connections_;
    ++byAddress_[from];
    // The counts follow the socket wherever it goes, Qt WebSockets included, until it is gone.
    connect(socket, &QObject::destroyed, &counts_, [this, from] {
        --connections_;
        // An entry at zero is removed, or the table would grow with each address ever seen.
        if (--byAddress_[from] <= 0)
            byAddress_.remove(from);
        tellPhones();
    });
    tellPhones();

    // The entry holds the deadline timer as a member, so erasing it from pending_ also calls off
    // the cut.
    auto pending = std::make_unique<Pending>();
    pending->socket = socket;
    pending->deadline.setSingleShot(true);
    // Cut off, answered or not: a request that dribbles in, or an answer never read.
    connect(&pending->deadline, &QTimer::timeout, socket, [this, socket] {
        pending_.erase(socket);
        socket->abort();
        socket->deleteLater();
    });
    pending->deadline.start(setup_.limits.requestMs);
    // No more than a request's headers is taken from the kernel: a larger one is refused.
    socket->setReadBufferSize(setup_.limits.headerBytes + 1);
    // What is read stays in the socket, for Qt WebSockets to read the handshake again.
    socket->startTransaction();
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readRequest(socket); });
    // Both this and the readyRead handler have the Server as receiver, which lets upgrade() remove
    // them together and leave the counting in place.
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
        pending_.erase(socket);
        socket->deleteLater();
    });
    pending_.emplace(socket, std::move(pending));
}

void Server::readRequest(QTcpSocket* socket)
{
    const auto found = pending_.find(socket);
    if (found == pending_.end())
        return;
    Pending& p = *found->second;
    // The transaction doubles as the mark of an unanswered request: refuse() and the page branch
    // of answer() commit it.
    if (!socket->isTransactionStarted()) {
        // Answered: whatever else comes is not read.
        socket->readAll();
        return;
    }
    // Inside the transaction each read goes on where the last one ended. With a limit of 8192 and
    // 8000 bytes received, at most 193 more are taken; the one byte over the limit shows the
    // parser that the block is too long.
    p.received += socket->read(setup_.limits.headerBytes + 1 - p.received.size());
    const HttpParse parse = parseHttpRequest(p.received, setup_.limits.headerBytes, setup_.limits.headerCount);
    switch (parse.state) {
    case HttpParse::State::Incomplete:
        return;
    case HttpParse::State::Refused:
        refuse(socket, parse.status);
        return;
    case HttpParse::State::Complete:
        // This may end in upgrade(), which erases the entry p refers to, so p must not be used
        // after the call.
        answer(socket, parse.request);
        return;
    }
}

void Server::answer(QTcpSocket* socket, const HttpRequest& request)
{
    const QByteArray* host = request.header("host");
    const QByteArray& target = request.target;
    // "/<token>", then nothing, "/", "/live" or "/live/<serial>".
    const qsizetype slash = target.indexOf('/', 1);
    const QByteArrayView token = target.startsWith('/') ? QByteArrayView(target).sliced(1, (slash < 0 ? target.size() : slash) - 1)
                                                        : QByteArrayView();
    // Checked before all else and answered with the same 404 as an unknown path, so that without
    // the token a request learns nothing about paths or methods.
    if (!host || *host != origin_ || !sameSecret(token, setup_.token)) {
        refuse(socket, 404);
        return;
    }
    const QByteArray rest = slash < 0 ? QByteArray() : target.mid(slash);
    const bool page = rest.isEmpty() || rest == "/";
    // Here the serial just proves the path well formed; welcome() reads it again from the URL of
    // the finished handshake.
    const std::optional<std::int64_t> serial = page ? std::nullopt : livePath(rest);
    if (!page && !serial) {
        refuse(socket, 404);
        return;
    }
    if (request.method != "GET") {
        refuse(socket, 405, "Allow: GET\r\n");
        return;
    }
    if (page) {
        const PageLanguage language = pageLanguage(request.header("accept-language"));
        const Page& p = *pages_[std::size_t(language)];
        socket->commitTransaction();
        socket->write(response(200, "text/html; charset=utf-8", p.html, p.policy,
                               QByteArray("Content-Language: ") + (language == PageLanguage::English ? "en" : "ja")
                                   + "\r\nVary: Accept-Language\r\n"));
        socket->disconnectFromHost();
        return;
    }
    const QByteArray* upgradeTo = request.header("upgrade");
    const QByteArray* connection = request.header("connection");
    if (!upgradeTo || upgradeTo->compare("websocket", Qt::CaseInsensitive) != 0 || !connection
        || !hasToken(*connection, "upgrade")) {
        refuse(socket, 426, "Upgrade: websocket\r\n");
        return;
    }
    const QByteArray* version = request.header("sec-websocket-version");
    const QByteArray* key = request.header("sec-websocket-key");
    // The WebSocket standard asks for version 13 and a key of 16 bytes, sent as 24 characters of
    // Base64.
    if (request.version != "HTTP/1.1" || !version || *version != "13" || !key
        || QByteArray::fromBase64(*key).size() != 16) {
        refuse(socket, 400);
        return;
    }
    // Only the page itself may follow the game: no other site a phone has open.
    const QByteArray* origin = request.header("origin");
    if (!origin || *origin != "http://" + origin_) {
        refuse(socket, 403);
        return;
    }
    upgrade(socket);
}

// Sends a short text such as "404 Not Found" and closes once it is written. The entry stays in
// pending_ meanwhile, so the deadline also covers a client that does not read it.
void Server::refuse(QTcpSocket* socket, int status, const QByteArray& extraHeaders)
{
    socket->commitTransaction();
    const QByteArray body = QByteArray::number(status) + ' ' + reason(status) + '\n';
    socket->write(response(status, "text/plain; charset=utf-8", body, noContentPolicy(), extraHeaders));
    socket->disconnectFromHost();
}

// Hands a checked socket to Qt WebSockets as if nothing had been read from it. The order matters:
// deadline and handlers go first, so that they cannot act on a socket that now belongs to Qt.
void Server::upgrade(QTcpSocket* socket)
{
    pending_.erase(socket);
    socket->disconnect(this);
    // 0 lifts the cap that was meant for the request's headers.
    socket->setReadBufferSize(0);
    // The kernel keeps little for a phone, so that one that reads nothing soon shows in the
    // queue kept here, and is dropped.
    socket->setSocketOption(QAbstractSocket::SendBufferSizeSocketOption, 64 * 1024);
    socket->rollbackTransaction();
    sockets_.handleConnection(socket);
    // The handshake's bytes are already in the buffer and may be all the phone sends for now, so
    // the signal is given by hand; otherwise Qt might wait for data that never comes.
    Q_EMIT socket->readyRead();
}

std::optional<std::int64_t> Server::livePath(const QByteArray& rest) const
{
    if (rest == "/live")
        return 0;
    if (!rest.startsWith("/live/"))
        return std::nullopt;
    const QByteArray digits = rest.mid(6);
    // Ten digits at most keep the value within 9999999999, far inside 64 bits. A leading zero is
    // refused, and with it "0" itself, so that 0 can stand for a phone without a card.
    if (digits.isEmpty() || digits.size() > 10 || digits.front() == '0')
        return std::nullopt;
    std::int64_t serial = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // "42" gives 4, then 4 * 10 + 2 = 42.
        serial = serial * 10 + (c - '0');
    }
    return serial;
}

void Server::welcome()
{
    // One signal may stand for several finished handshakes, so the queue is emptied each time.
    while (sockets_.hasPendingConnections()) {
        QWebSocket* socket = sockets_.nextPendingConnection();
        if (stopped_) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        // Qt's server is the parent of the sockets it hands out; from here on the Server owns
        // them.
        socket->setParent(this);
        // A phone sends nothing but the answers to pings.
        socket->setMaxAllowedIncomingFrameSize(125);
        // By the WebSocket standard a control frame such as a pong carries at most 125 bytes, so
        // these limits let it through.
        socket->setMaxAllowedIncomingMessageSize(125);
        const QByteArray path = socket->requestUrl().path(QUrl::FullyEncoded).toLatin1();
        const qsizetype slash = path.indexOf('/', 1);
        const std::optional<std::int64_t> serial = slash < 0 ? std::nullopt : livePath(path.mid(slash));
        Phone& phone = phones_[socket];
        // Joining counts as being heard, so a new phone has the full time before its first pong is
        // missed.
        phone = {socket, serial.value_or(0), clock_.elapsed()};
        auto misbehaves = [this, socket] { dropPhone(socket); };
        connect(socket, &QWebSocket::textMessageReceived, this, misbehaves);
        connect(socket, &QWebSocket::binaryMessageReceived, this, misbehaves);
        connect(socket, &QWebSocket::pong, this, [this, socket] {
            const auto p = phones_.find(socket);
            if (p != phones_.end())
                p->second.heardAt = clock_.elapsed();
        });
        connect(socket, &QWebSocket::disconnected, this, [this, socket] {
            phones_.erase(socket);
            socket->deleteLater();
            if (phones_.empty())
                ping_.stop();
            tellPhones();
        });
        // A running timer is not started again, or phones arriving one after another would keep
        // putting off the next ping.
        if (!ping_.isActive())
            ping_.start();
        // A phone that joins between two draws gets the game at once; before the first publish
        // there is nothing to send.
        if (game_) {
            QHash<std::int64_t, QString> cards;
            send(phone, cards);
        }
        tellPhones();
    }
}

void Server::dropPhone(QWebSocket* socket)
{
    if (!phones_.count(socket))
        return;
    socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
    // The close code is sent if it can be, but its answer is not waited for. The socket is still
    // valid here even if close() has already told of the disconnection, because that handler uses
    // deleteLater.
    socket->abort();
}

// Drops phones whose last pong is more than two intervals old: with a ping each 20 seconds, after
// over 40 seconds of silence. They are gathered first, since abort() can erase them from phones_
// during the loop.
void Server::pingPhones()
{
    const qint64 now = clock_.elapsed();
    std::vector<QWebSocket*> silent;
    for (auto& [socket, phone] : phones_) {
        if (now - phone.heardAt > 2 * qint64(setup_.limits.pingMs) || socket->bytesToWrite() > setup_.limits.sendQueueBytes)
            silent.push_back(socket);
        else
            socket->ping();
    }
    for (QWebSocket* socket : silent)
        socket->abort();
}

// The game must not be null, as it is read at once. Its common part is turned into JSON once here,
// whatever the number of phones.
void Server::publish(std::shared_ptr<const PhoneGame> game)
{
    game_ = std::move(game);
    gameJson_ = gameObject(*game_);
    // Lives for this one game, so phones with the same serial share one lookup and no card from an
    // earlier draw is sent again.
    QHash<std::int64_t, QString> cards;
    std::vector<QWebSocket*> slow;
    for (auto& [socket, phone] : phones_) {
        if (socket->bytesToWrite() > setup_.limits.sendQueueBytes)
            slow.push_back(socket);
        else
            send(phone, cards);
    }
    // A phone that has not taken what it was sent is dropped, not waited for: its page
    // connects again and gets the game as it then stands.
    for (QWebSocket* socket : slow)
        socket->abort();
}

void Server::send(Phone& phone, QHash<std::int64_t, QString>& cards)
{
    phone.socket->sendTextMessage(message(phone.serial, cards));
}

// Joins the open object in gameJson_, the card if one was asked for and can be looked up, and the
// last brace: {"draws":[5] … ,"card":{…}}. Needs a published game. Phones without a card share the
// cache entry for serial 0.
QString Server::message(std::int64_t serial, QHash<std::int64_t, QString>& cards) const
{
    const auto cached = cards.constFind(serial);
    if (cached != cards.cend())
        return *cached;
    QByteArray json = gameJson_;
    if (serial > 0 && game_->card)
        json += ",\"card\":" + cardObject(serial, game_->card(serial));
    json += '}';
    return *cards.insert(serial, QString::fromUtf8(json));
}

void Server::tellPhones()
{
    // A running timer is left alone, so steady coming and going cannot delay the report beyond a
    // second after the first change.
    if (!tell_.isActive() && !stopped_)
        tell_.start();
}

// Tells the state as it stands. The numbers of phones and connections are renewed only by the
// tell_ timer, so a report from elsewhere carries those of its last run.
void Server::report()
{
    if (report_)
        report_(state_);
}

} // namespace bingo::web
