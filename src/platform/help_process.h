#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QProcess;

namespace bingo {

// The help viewer runs as a program of its own, so that no help file, however it is made, can
// hold up the game: the viewer's work happens in another process, at a lower priority, and the
// game only ever writes a line to it. Each request is one line on the viewer's standard input;
// the viewer answers each with one line on its standard output once the file is laid out.
struct HelpRequest {
    QString name; // the bare name the program asks for, as the viewer names the file
    QString path; // where it is; empty when there is no such file
};
QByteArray encodeHelpRequest(const HelpRequest& request);
std::optional<HelpRequest> decodeHelpRequest(const QByteArray& line);
// "shown", or "refused" and what the viewer says in the file's place.
QByteArray encodeHelpAnswer(const QString& refusal);
QString decodeHelpAnswer(const QByteArray& line);

// The program's end of the viewer.
class HelpProcess : public QObject {
    Q_OBJECT

public:
    // A viewer that leaves a request unanswered this long is taken to hang.
    static constexpr std::int64_t kHangMs = 10000;

    // program: the viewer's executable; now: a steady clock in milliseconds.
    HelpProcess(QString program, std::function<std::int64_t()> now);
    ~HelpProcess() override;
    HelpProcess(const HelpProcess&) = delete;
    HelpProcess& operator=(const HelpProcess&) = delete;

    // Asks the viewer to show a file at its contents. A viewer that is not running (never
    // started, ended or killed) is started first, and one that hangs is ended and started
    // afresh. False when no viewer can be started.
    bool show(const HelpRequest& request);
    // Ends the viewer at once, whatever it is doing.
    void end();

    // The viewer's process, or 0 while none runs.
    qint64 processId() const;

Q_SIGNALS:
    // The viewer's answer to a request: empty when it shows the file, otherwise what it shows
    // in the file's place.
    void answered(const QString& refusal);

private:
    bool start();

    QString program_;
    std::function<std::int64_t()> now_;
    std::unique_ptr<QProcess> process_;
    QByteArray partial_;
    // When each request still unanswered was sent, oldest first.
    std::deque<std::int64_t> waiting_;
};

} // namespace bingo
