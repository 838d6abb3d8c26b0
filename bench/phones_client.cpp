// The phones of the players' page benchmark, in a process of their own so that the program's
// memory is its own: N WebSocket clients of the page, each noting when every state arrives.
//   phones-client WS-URL ORIGIN N [--attack PORT HOST]
// prints "ready" once all are connected, then for each count of draws, once every phone has
// it, "got COUNT FIRST LAST" (CLOCK_MONOTONIC nanoseconds of the first and the last arrival).
// With --attack it also sends wrong tokens in a loop, keeps 100 connections that send a byte a
// second, and sends oversized headers in a loop, all the while. It ends when its input ends.

#include "report.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <QTimer>
#include <QWebSocket>

#include <cstdio>
#include <map>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

struct Arrivals {
    long long first = 0;
    long long last = 0;
    int phones = 0;
};

// One request after another, each on a connection of its own, for as long as the process runs.
void keepSending(quint16 port, QByteArray request, QObject* owner)
{
    auto* s = new QTcpSocket(owner);
    QObject::connect(s, &QTcpSocket::connected, s, [s, request] { s->write(request); });
    QObject::connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [s, port, request, owner] {
        s->deleteLater();
        keepSending(port, request, owner);
    });
    QObject::connect(s, &QTcpSocket::errorOccurred, s, [s, port, request, owner](QAbstractSocket::SocketError e) {
        if (e != QAbstractSocket::RemoteHostClosedError) {
            s->deleteLater();
            QTimer::singleShot(10, owner, [port, request, owner] { keepSending(port, request, owner); });
        }
    });
    s->connectToHost(QHostAddress::LocalHost, port);
}

// A connection that sends its request a byte a second, connected again when it is cut off.
void dribble(quint16 port, QByteArray request, QObject* owner)
{
    auto* s = new QTcpSocket(owner);
    auto* tick = new QTimer(s);
    auto at = std::make_shared<int>(0);
    QObject::connect(tick, &QTimer::timeout, s, [s, request, at] {
        if (*at < request.size())
            s->write(request.mid((*at)++, 1));
    });
    QObject::connect(s, &QTcpSocket::connected, tick, [tick] { tick->start(1000); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [s, port, request, owner] {
        s->deleteLater();
        dribble(port, request, owner);
    });
    s->connectToHost(QHostAddress::LocalHost, port);
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: phones-client WS-URL ORIGIN N [--attack PORT HOST]\n");
        return 2;
    }
    const QUrl url(args[1]);
    const QString origin = args[2];
    const int count = args[3].toInt();
    std::vector<std::unique_ptr<QWebSocket>> phones;
    std::map<int, Arrivals> arrivals;
    int connected = 0;
    for (int i = 0; i < count; ++i) {
        phones.push_back(std::make_unique<QWebSocket>(origin));
        QWebSocket* phone = phones.back().get();
        QObject::connect(phone, &QWebSocket::connected, &app, [&] {
            if (++connected == count) {
                std::printf("ready\n");
                std::fflush(stdout);
            }
        });
        QObject::connect(phone, &QWebSocket::textMessageReceived, &app, [&](const QString& text) {
            const long long at = bench::monotonicNs();
            const int draws = int(QJsonDocument::fromJson(text.toUtf8()).object().value(QStringLiteral("draws")).toArray().size());
            Arrivals& a = arrivals[draws];
            if (a.phones == 0)
                a.first = at;
            a.last = at;
            if (++a.phones == count) {
                std::printf("got %d %lld %lld\n", draws, a.first, a.last);
                std::fflush(stdout);
            }
        });
        phone->open(url);
    }
    if (args.size() >= 7 && args[4] == QLatin1String("--attack")) {
        const auto port = quint16(args[5].toUInt());
        const QByteArray host = args[6].toLatin1();
        keepSending(port, "GET /wrongtokenwrongto/ HTTP/1.1\r\nHost: " + host + "\r\n\r\n", &app);
        keepSending(port, "GET /" + url.path().section(QLatin1Char('/'), 1, 1).toLatin1() + "/ HTTP/1.1\r\nHost: " + host
                              + "\r\nX-Big: " + QByteArray(16000, 'x') + "\r\n\r\n",
                    &app);
        keepSending(port, "GET /../../etc/passwd HTTP/1.1\r\nHost: " + host + "\r\n\r\n", &app);
        for (int i = 0; i < 100; ++i)
            dribble(port, "GET / HTTP/1.1\r\nHost: " + host + "\r\n\r\n", &app);
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char buffer[256];
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            QCoreApplication::exit(0);
    });
    return app.exec();
}
