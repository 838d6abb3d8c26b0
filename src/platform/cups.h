#pragma once

#include "core/paper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

typedef struct _http_s http_t;

namespace bingo {
class ErrandState;
}

// The print spooler (CUPS), asked through its own library: which queues there are, whether a
// queue takes jobs, and a document handed to a queue as one job whose fate is then asked.
// A spooler may take the connection and never answer: it is asked only off the GUI thread,
// within an errand (errand.h), whose end it answers to.
namespace bingo::cups {

struct Queue {
    QString name;
    QString description; // what the administrator called it, may be empty
    bool isDefault = false;
};

struct QueueState {
    bool reached = false; // false: the spooler did not answer; why is in message
    bool exists = false;
    bool accepting = false;
    bool stopped = false;
    QString message;     // the queue's own words on its state
    QStringList reasons; // its state's keywords, such as "paused" or "media-empty"
};

// Why the queue cannot take a job now, in words for the operator; empty when it can. A queue
// that is not there is the default one unless the operator chose it.
enum class Named { ByDefault, ByChoice };
QString unusable(const QString& queue, const QueueState& state, Named named = Named::ByDefault);

struct Submission {
    bool accepted = false; // the queue holds the whole document as a job
    int job = 0;
    // When not accepted: why. When accepted: what keeps the job from printing now (held,
    // queue stopped), or empty when it is on its way.
    QString problem;
};

// The questions of one errand, on one connection of its own that stops waiting for an answer
// as soon as the errand is given up.
class Session {
public:
    explicit Session(ErrandState& errand);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Whether a spooler took the connection. Without one there is no printer; one that took
    // it may still never answer.
    bool connected() const { return http_ != nullptr; }

    // Every queue, the default one first.
    std::vector<Queue> queues();

    // The queue that the user's or the system's setting names as the default, whether or
    // not it exists; empty when none is named.
    QString defaultQueue();

    QueueState queueState(const QString& queue);

    // The paper a queue prints on unless told otherwise, and the edges it cannot print on.
    std::optional<PaperSize> defaultPaper(const QString& queue);

    // Every size the queue can print on, in the queue's order; none when it does not say.
    std::vector<PaperSize> papers(const QString& queue);

    // Hands a PDF document to the named queue as one job, on the paper named by media (the
    // queue's own when empty). A job begun for an errand that is given up is cancelled.
    Submission handOver(const QString& queue, const QString& title, const QByteArray& pdf, const QString& media);

    // What keeps a job handed over from paper, or what became of it, in the words of
    // Submission; nothing when the spooler does not say.
    std::optional<Submission> fate(const QString& queue, int job);

private:
    void cancel(const QString& queue, int job);

    ErrandState& errand_;
    http_t* http_ = nullptr;
};

} // namespace bingo::cups
