/*
 * Finds the addresses under which phones could reach this machine and tells when they may have
 * changed. machineAddresses() takes a snapshot of the interfaces; rankAddresses() drops the
 * unusable entries and puts the rest in order by the number rank() gives. NetworkWatcher passes no
 * addresses on: its signal only says that something moved, so a listener has to take a new
 * snapshot.
 */
#include "addresses.h"

#include <QFile>
#include <QNetworkInterface>

#include <algorithm>

#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace bingo::web {

namespace {

// Interfaces made by containers, virtual machines, VPNs and tunnels: phones in the hall are
// seldom on the other side of them.
bool looksVirtual(const QString& name)
{
    static const char* const kPrefixes[] = {"docker", "br-", "veth", "virbr", "vmnet", "vboxnet", "lxc", "lxd",
                                            "tun", "tap", "wg", "zt", "tailscale", "utun", "cni", "flannel"};
    for (const char* p : kPrefixes)
        if (name.startsWith(QLatin1String(p)))
            return true;
    return false;
}

bool isPrivate(const QHostAddress& a)
{
    return a.isInSubnet(QHostAddress(QStringLiteral("10.0.0.0")), 8)
           || a.isInSubnet(QHostAddress(QStringLiteral("172.16.0.0")), 12)
           || a.isInSubnet(QHostAddress(QStringLiteral("192.168.0.0")), 16);
}

// A lower number is better, and the order of the tests decides: a private address on docker0 gets
// 4, not 1, because the name is looked at first. A private address on the default route's
// interface gets 0, a public one there 2, and every IPv6 address 6.
int rank(const Candidate& c)
{
    const QHostAddress& a = c.address;
    if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        if (a.isLinkLocal())
            return 5;
        if (looksVirtual(c.interfaceName))
            return 4;
        if (isPrivate(a))
            return c.defaultRoute ? 0 : 1;
        return c.defaultRoute ? 2 : 3;
    }
    return 6;
}

bool usable(const Candidate& c)
{
    const QHostAddress& a = c.address;
    if (!c.up || c.loopback || a.isLoopback() || a.isNull() || a.isMulticast())
        return false;
    // toIPv4Address() is not 0 for an IPv6 address that only wraps an IPv4 one, so such addresses
    // are dropped too.
    if (a.protocol() == QAbstractSocket::IPv6Protocol)
        // A link-local address needs its interface's name in the URL, which phones do not take.
        return !a.isLinkLocal() && a.toIPv4Address() == 0;
    return a.protocol() == QAbstractSocket::IPv4Protocol;
}

// The interface the default route leaves by, from the kernel's routing table.
QString defaultRouteInterface()
{
    QFile routes(QStringLiteral("/proc/net/route"));
    if (!routes.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    routes.readLine();
    while (!routes.atEnd()) {
        const QList<QByteArray> fields = routes.readLine().simplified().split(' ');
        // Iface Destination Gateway Flags …: the route to 0.0.0.0 that is up (flag 1).
        if (fields.size() > 3 && fields[1] == "00000000" && (fields[3].toInt(nullptr, 16) & 1))
            return QString::fromLatin1(fields[0]);
    }
    return {};
}

} // namespace

QList<QHostAddress> rankAddresses(const std::vector<Candidate>& candidates)
{
    std::vector<std::pair<int, const Candidate*>> ranked;
    for (const Candidate& c : candidates)
        if (usable(c))
            ranked.emplace_back(rank(c), &c);
    // Stable, so that addresses of equal rank keep the order they had in candidates.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    QList<QHostAddress> best;
    // An address found on two interfaces is kept once, at its better rank.
    for (const auto& [r, c] : ranked)
        if (!best.contains(c->address))
            best << c->address;
    return best;
}

std::vector<Candidate> machineAddresses()
{
    const QString routed = defaultRouteInterface();
    std::vector<Candidate> found;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces()) {
        const auto flags = i.flags();
        for (const QNetworkAddressEntry& e : i.addressEntries())
            found.push_back({.address = e.ip(),
                             .interfaceName = i.name(),
                             .up = flags.testFlag(QNetworkInterface::IsUp) && flags.testFlag(QNetworkInterface::IsRunning),
                             .loopback = flags.testFlag(QNetworkInterface::IsLoopBack),
                             .defaultRoute = !routed.isEmpty() && i.name() == routed});
    }
    return found;
}

NetworkWatcher::NetworkWatcher(QObject* parent) : QObject(parent)
{
    settle_.setSingleShot(true);
    settle_.setInterval(300);
    connect(&settle_, &QTimer::timeout, this, &NetworkWatcher::changed);
    fd_ = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    // Without a socket the object still exists but never emits changed().
    if (fd_ < 0)
        return;
    sockaddr_nl local{};
    local.nl_family = AF_NETLINK;
    local.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV6_IFADDR | RTMGRP_IPV4_ROUTE;
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd_);
        fd_ = -1;
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &NetworkWatcher::drain);
}

NetworkWatcher::~NetworkWatcher()
{
    // The notifier goes first, so that it never watches a descriptor already closed.
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

void NetworkWatcher::drain()
{
    char buffer[8192];
    // The messages are thrown away without being parsed. The socket is non-blocking, so recv()
    // returns -1 once the queue is empty, and the loop ends instead of holding up the event loop.
    while (::recv(fd_, buffer, sizeof buffer, 0) > 0) {
    }
    // Starting a running timer sets it back to its full 300 ms: messages at 0, 100 and 200 ms give
    // one signal, at about 500 ms.
    settle_.start();
}

} // namespace bingo::web
