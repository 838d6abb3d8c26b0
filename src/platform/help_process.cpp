#include "platform/help_process.h"

#include "platform/logging.h"

#include <QProcess>
#include <QUrl>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bingo {

namespace {

const QByteArray kShown = QByteArrayLiteral("shown");
const QByteArray kRefused = QByteArrayLiteral("refused ");

// How much lower the viewer's priority is than the program's.
constexpr int kNicer = 10;
constexpr int kStartMs = 10000;
constexpr int kEndMs = 5000;

// Whether the process still runs. One that has ended is told apart from one that runs also
// before the event loop has seen it go, and is left for QProcess to collect.
bool alive(const QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return false;
    siginfo_t info{};
    const pid_t pid = pid_t(process.processId());
    // QProcess starts the child with an exit signal of its own, hence __WALL.
    return ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT | __WALL) == 0 && info.si_pid != pid;
}

} // namespace

QByteArray encodeHelpRequest(const HelpRequest& request)
{
    return QUrl::toPercentEncoding(request.name) + ' ' + QUrl::toPercentEncoding(request.path) + '\n';
}

std::optional<HelpRequest> decodeHelpRequest(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 2 || fields[0].isEmpty())
        return std::nullopt;
    return HelpRequest{QString::fromUtf8(QByteArray::fromPercentEncoding(fields[0])),
                       QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1]))};
}

QByteArray encodeHelpAnswer(const QString& refusal)
{
    return (refusal.isEmpty() ? kShown : kRefused + QUrl::toPercentEncoding(refusal)) + '\n';
}

QString decodeHelpAnswer(const QByteArray& line)
{
    return line.startsWith(kRefused) ? QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(kRefused.size())))
                                     : QString();
}

HelpProcess::HelpProcess(QString program, std::function<std::int64_t()> now)
    : program_(std::move(program)), now_(std::move(now))
{
}

HelpProcess::~HelpProcess()
{
    end();
}

bool HelpProcess::show(const HelpRequest& request)
{
    if (process_) {
        const bool hangs = !waiting_.empty() && now_() - waiting_.front() >= kHangMs;
        if (hangs)
            qCDebug(lcHelp) << "the viewer has not answered for" << kHangMs << "ms: it is replaced";
        else if (!alive(*process_))
            qCDebug(lcHelp) << "the viewer has ended: it is started again";
        if (hangs || !alive(*process_))
            end();
    }
    if (!process_ && !start())
        return false;
    qCDebug(lcHelp) << "asked for" << request.name << "at" << request.path;
    process_->write(encodeHelpRequest(request));
    waiting_.push_back(now_());
    return true;
}

bool HelpProcess::start()
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(program_);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const pid_t program = ::getpid();
    process->setChildProcessModifier([program] {
        // In the new process before the viewer starts: system calls only.
        errno = 0;
        const int nice = ::getpriority(PRIO_PROCESS, 0);
        ::setpriority(PRIO_PROCESS, 0, std::min(19, (errno == 0 ? nice : 0) + kNicer));
        // The viewer goes with the program, also when the program is killed.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program)
            ::_exit(1);
    });
    QProcess* p = process.get();
    connect(p, &QProcess::readyReadStandardOutput, this, [this, p] {
        partial_ += p->readAllStandardOutput();
        for (qsizetype end = partial_.indexOf('\n'); end >= 0; end = partial_.indexOf('\n')) {
            const QByteArray line = partial_.left(end);
            partial_.remove(0, end + 1);
            if (!waiting_.empty())
                waiting_.pop_front();
            const QString refusal = decodeHelpAnswer(line);
            qCDebug(lcHelp).noquote() << "answered:" << (refusal.isEmpty() ? QStringLiteral("shown") : refusal);
            Q_EMIT answered(refusal);
        }
    });
    process->start(QIODevice::ReadWrite);
    if (!process->waitForStarted(kStartMs)) {
        qCDebug(lcHelp) << "the viewer" << program_ << "did not start:" << process->errorString();
        return false;
    }
    qCDebug(lcHelp) << "the viewer" << program_ << "started as process" << process->processId();
    process_ = std::move(process);
    return true;
}

void HelpProcess::end()
{
    if (!process_)
        return;
    const std::unique_ptr<QProcess> process = std::move(process_);
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(kEndMs);
    }
    waiting_.clear();
    partial_.clear();
}

qint64 HelpProcess::processId() const
{
    return process_ && process_->state() != QProcess::NotRunning ? process_->processId() : 0;
}

} // namespace bingo
