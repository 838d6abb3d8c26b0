#pragma once

#include "core/paper.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The print spooler (CUPS), asked through its own library: which queues there are, whether a
// queue takes jobs, and a document handed to a queue as one job whose fate is then asked.
namespace bingo::cups {

struct Queue {
    QString name;
    QString description; // what the administrator called it, may be empty
    bool isDefault = false;
};

// Every queue, the default one first.
std::vector<Queue> queues();

// The queue that the user's or the system's setting names as the default, whether or not it
// exists; empty when none is named.
QString defaultQueue();

struct QueueState {
    bool reached = false; // false: the spooler did not answer; why is in message
    bool exists = false;
    bool accepting = false;
    bool stopped = false;
    QString message;     // the queue's own words on its state
    QStringList reasons; // its state's keywords, such as "paused" or "media-empty"
};

QueueState queueState(const QString& queue);

// Why the queue cannot take a job now, in words for the operator; empty when it can. A queue
// that is not there is the default one unless the operator chose it.
enum class Named { ByDefault, ByChoice };
QString unusable(const QString& queue, const QueueState& state, Named named = Named::ByDefault);

// The paper a queue prints on unless told otherwise, and the edges it cannot print on.
std::optional<PaperSize> defaultPaper(const QString& queue);

// Every size the queue can print on, in the queue's order; none when it does not say.
std::vector<PaperSize> papers(const QString& queue);

struct Submission {
    bool accepted = false; // the queue holds the whole document as a job
    int job = 0;
    // When not accepted: why. When accepted: what keeps the job from printing now (held,
    // queue stopped), or empty when it is on its way.
    QString problem;
};

// Hands a PDF document to the named queue as one job, on the paper named by media (the
// queue's own when empty), and asks what became of it.
Submission printPdf(const QString& queue, const QString& title, const QByteArray& pdf, const QString& media = {});

} // namespace bingo::cups
