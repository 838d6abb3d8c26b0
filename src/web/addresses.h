#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

namespace bingo::web {

// One address of one network interface, as the choice of the page's address sees it.
struct Candidate {
    QHostAddress address;
    QString interfaceName;
    bool up = true;
    bool loopback = false;
    // The interface that the default route leaves by: the network the laptop is on.
    bool defaultRoute = false;
};

// The addresses the phones could reach the page at, best first: an IPv4 address of the
// private ranges on the interface of the default route, then on the other interfaces that
// look like a real network (not those of containers, virtual machines or tunnels), then any
// other IPv4 address, link-local ones last, then IPv6 addresses that need no interface
// name. Loopback and interfaces that are down are never offered.
QList<QHostAddress> rankAddresses(const std::vector<Candidate>& candidates);

// The machine's interfaces and addresses now.
std::vector<Candidate> machineAddresses();

// Tells of every change of the machine's addresses and links, as the kernel announces them:
// no polling, so nothing runs while the network stays as it is.
class NetworkWatcher : public QObject {
    Q_OBJECT

public:
    explicit NetworkWatcher(QObject* parent = nullptr);
    ~NetworkWatcher() override;

Q_SIGNALS:
    // A short while after the last of a burst of changes.
    void changed();

private:
    void drain();

    int fd_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QTimer settle_;
};

} // namespace bingo::web
