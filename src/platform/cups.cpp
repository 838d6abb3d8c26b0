#include "platform/cups.h"

#include <cups/cups.h>

#include <algorithm>
#include <memory>

namespace bingo::cups {

namespace {

struct IppDeleter {
    void operator()(ipp_t* ipp) const { ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

QString text(const char* s)
{
    return s ? QString::fromUtf8(s) : QString();
}

QString lastError()
{
    return text(cupsLastErrorString());
}

// The queue's or the job's address on the spooler: its name is all that counts there.
QByteArray uriOf(const char* resource, const QByteArray& name)
{
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/%s/%s", resource,
                     name.constData());
    return QByteArray(uri);
}

QStringList keywords(ipp_t* response, const char* name)
{
    QStringList words;
    if (ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_KEYWORD))
        for (int i = 0; i < ippGetCount(a); ++i)
            if (const QString w = text(ippGetString(a, i, nullptr)); w != QLatin1String("none"))
                words << w;
    return words;
}

QString firstText(ipp_t* response, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (ipp_attribute_t* a = ippFindAttribute(response, name, IPP_TAG_TEXT))
            if (const QString t = text(ippGetString(a, 0, nullptr)).trimmed(); !t.isEmpty())
                return t;
    return {};
}

// The queue's or the job's own words, for the end of a message.
QString ownWords(const QString& message, const QStringList& reasons)
{
    QStringList parts;
    if (!message.isEmpty())
        parts << message;
    if (!reasons.isEmpty())
        parts << reasons.join(QStringLiteral(", "));
    return parts.isEmpty() ? QString() : QStringLiteral("（%1）").arg(parts.join(QStringLiteral(" / ")));
}

struct JobState {
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    QString message;
    QStringList reasons;
};

std::optional<JobState> jobState(int job)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 uriOf("jobs", QByteArray::number(job)).constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    static const char* const kWanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                          "job-printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                  nullptr, kWanted);
    const Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    JobState s;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        s.state = ipp_jstate_t(ippGetInteger(a, 0));
    s.message = firstText(response.get(), {"job-state-message", "job-printer-state-message"});
    s.reasons = keywords(response.get(), "job-state-reasons");
    return s;
}

} // namespace

std::vector<Queue> queues()
{
    cups_dest_t* dests = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<Queue> all;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of options for a queue, not a queue of its own.
        if (dests[i].instance)
            continue;
        all.push_back({text(dests[i].name),
                       text(cupsGetOption("printer-info", dests[i].num_options, dests[i].options)),
                       dests[i].is_default != 0});
    }
    cupsFreeDests(count, dests);
    std::stable_partition(all.begin(), all.end(), [](const Queue& q) { return q.isDefault; });
    return all;
}

QString defaultQueue()
{
    if (const Dest dest{cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)})
        return text(dest->name);
    // The library finds no default when the one the user's setting names is gone; that
    // queue is still the one the user asked for.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        const QString named = qEnvironmentVariable(variable);
        if (!named.isEmpty() && named != QLatin1String("lp"))
            return named.section(QLatin1Char('/'), 0, 0);
    }
    return {};
}

QueueState queueState(const QString& queue)
{
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uriOf("printers", utf8(queue)).constData());
    static const char* const kWanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                          "printer-is-accepting-jobs"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                  nullptr, kWanted);
    const Ipp response(cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    QueueState s;
    const ipp_status_t status = response ? ippGetStatusCode(response.get()) : cupsLastError();
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        s.reached = true;
        return s;
    }
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        s.message = lastError();
        return s;
    }
    s.reached = true;
    s.exists = true;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        s.accepting = ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t* a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        s.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    s.message = firstText(response.get(), {"printer-state-message"});
    s.reasons = keywords(response.get(), "printer-state-reasons");
    return s;
}

QString unusable(const QString& queue, const QueueState& state)
{
    if (!state.reached)
        return QStringLiteral("印刷システム（CUPS）に問い合わせられませんでした%1。").arg(ownWords(state.message, {}));
    if (!state.exists)
        return QStringLiteral("既定のプリンター「%1」が見つかりません。").arg(queue);
    if (!state.accepting)
        return QStringLiteral("プリンター「%1」は印刷を受け付けていません%2。")
            .arg(queue, ownWords(state.message, state.reasons));
    if (state.stopped)
        return QStringLiteral("プリンター「%1」は停止しています%2。").arg(queue, ownWords(state.message, state.reasons));
    return {};
}

std::optional<Paper> defaultPaper(const QString& queue)
{
    const Dest dest{cupsGetNamedDest(CUPS_HTTP_DEFAULT, utf8(queue).constData(), nullptr)};
    if (!dest)
        return std::nullopt;
    cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get());
    if (!info)
        return std::nullopt;
    cups_size_t size{};
    const bool found = cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, dest.get(), info, 0, &size) != 0;
    cupsFreeDestInfo(info);
    if (!found || size.width <= 0 || size.length <= 0)
        return std::nullopt;
    // The library gives hundredths of a millimetre.
    return Paper{text(size.media), QSizeF(size.width / 100.0, size.length / 100.0),
                 QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0)};
}

Submission printPdf(const QString& queue, const QString& title, const QByteArray& pdf)
{
    const QByteArray name = utf8(queue);
    const QByteArray docName = utf8(title);
    Submission result;
    result.job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), docName.constData(), 0, nullptr);
    if (result.job == 0) {
        result.problem = QStringLiteral("プリンター「%1」が印刷ジョブを受け付けませんでした（%2）。").arg(queue, lastError());
        return result;
    }
    bool sent = cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), result.job, docName.constData(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kChunk)
        sent = cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData() + at, std::size_t(std::min(kChunk, pdf.size() - at)))
            == HTTP_STATUS_CONTINUE;
    // The document must be finished even after a failed write, or the connection stays in
    // the middle of a request.
    const bool finished = cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!sent || !finished) {
        result.problem = QStringLiteral("印刷データをプリンター「%1」に送れませんでした（%2）。").arg(queue, lastError());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), result.job, 0);
        return result;
    }

    const std::optional<JobState> job = jobState(result.job);
    if (!job) {
        // The job is in; that its state cannot be read is no reason to print it again.
        result.accepted = true;
        return result;
    }
    const QString why = ownWords(job->message, job->reasons);
    switch (job->state) {
    case IPP_JSTATE_CANCELED:
        result.problem = QStringLiteral("印刷ジョブ %1 は取り消されました%2。").arg(result.job).arg(why);
        return result;
    case IPP_JSTATE_ABORTED:
        result.problem = QStringLiteral("印刷ジョブ %1 は印刷システムが中止しました%2。").arg(result.job).arg(why);
        return result;
    case IPP_JSTATE_HELD:
        result.accepted = true;
        result.problem = QStringLiteral("印刷ジョブ %1 はプリンター「%2」で保留されています%3。保留が解かれるまで印刷されません。")
                             .arg(result.job)
                             .arg(queue, why);
        return result;
    case IPP_JSTATE_STOPPED:
        result.accepted = true;
        result.problem = QStringLiteral("印刷ジョブ %1 はプリンター「%2」で止まっています%3。")
                             .arg(result.job)
                             .arg(queue, why);
        return result;
    default:
        break;
    }
    result.accepted = true;
    if (job->reasons.contains(QLatin1String("printer-stopped")))
        result.problem = QStringLiteral("印刷ジョブ %1 はプリンター「%2」が止まっているため待っています%3。")
                             .arg(result.job)
                             .arg(queue, why);
    return result;
}

} // namespace bingo::cups
