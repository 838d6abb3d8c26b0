#include "platform/cups.h"

#include <cups/cups.h>

#include <QLibrary>

#include <algorithm>
#include <memory>
#include <type_traits>

namespace bingo::cups {

namespace {

// The library and what it brings along (TLS, Kerberos, service discovery: nineteen libraries
// and 3 MiB) are needed only once the program prints. Linked, they would be loaded at every
// start; loaded here, at the first question to the spooler, they cost the start nothing.
struct Api {
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetDestMediaByIndex) cupsGetDestMediaByIndex = nullptr;
    decltype(&::cupsGetDestMediaCount) cupsGetDestMediaCount = nullptr;
    decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsUser) cupsUser = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
    decltype(&::ippAddString) ippAddString = nullptr;
    decltype(&::ippAddStrings) ippAddStrings = nullptr;
    decltype(&::ippDelete) ippDelete = nullptr;
    decltype(&::ippFindAttribute) ippFindAttribute = nullptr;
    decltype(&::ippGetBoolean) ippGetBoolean = nullptr;
    decltype(&::ippGetCount) ippGetCount = nullptr;
    decltype(&::ippGetInteger) ippGetInteger = nullptr;
    decltype(&::ippGetStatusCode) ippGetStatusCode = nullptr;
    decltype(&::ippGetString) ippGetString = nullptr;
    decltype(&::ippNewRequest) ippNewRequest = nullptr;
};

std::optional<Api> load()
{
    QLibrary library(QStringLiteral("cups"), 2);
    if (!library.load())
        return std::nullopt;
    Api api;
    bool all = true;
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        all = all && function;
    };
    resolve(api.cupsAddOption, "cupsAddOption");
    resolve(api.cupsCancelJob2, "cupsCancelJob2");
    resolve(api.cupsCopyDestInfo, "cupsCopyDestInfo");
    resolve(api.cupsCreateJob, "cupsCreateJob");
    resolve(api.cupsDoRequest, "cupsDoRequest");
    resolve(api.cupsFinishDocument, "cupsFinishDocument");
    resolve(api.cupsFreeDestInfo, "cupsFreeDestInfo");
    resolve(api.cupsFreeDests, "cupsFreeDests");
    resolve(api.cupsFreeOptions, "cupsFreeOptions");
    resolve(api.cupsGetDestMediaByIndex, "cupsGetDestMediaByIndex");
    resolve(api.cupsGetDestMediaCount, "cupsGetDestMediaCount");
    resolve(api.cupsGetDestMediaDefault, "cupsGetDestMediaDefault");
    resolve(api.cupsGetDests2, "cupsGetDests2");
    resolve(api.cupsGetNamedDest, "cupsGetNamedDest");
    resolve(api.cupsGetOption, "cupsGetOption");
    resolve(api.cupsLastError, "cupsLastError");
    resolve(api.cupsLastErrorString, "cupsLastErrorString");
    resolve(api.cupsStartDocument, "cupsStartDocument");
    resolve(api.cupsUser, "cupsUser");
    resolve(api.cupsWriteRequestData, "cupsWriteRequestData");
    resolve(api.httpAssembleURIf, "httpAssembleURIf");
    resolve(api.ippAddString, "ippAddString");
    resolve(api.ippAddStrings, "ippAddStrings");
    resolve(api.ippDelete, "ippDelete");
    resolve(api.ippFindAttribute, "ippFindAttribute");
    resolve(api.ippGetBoolean, "ippGetBoolean");
    resolve(api.ippGetCount, "ippGetCount");
    resolve(api.ippGetInteger, "ippGetInteger");
    resolve(api.ippGetStatusCode, "ippGetStatusCode");
    resolve(api.ippGetString, "ippGetString");
    resolve(api.ippNewRequest, "ippNewRequest");
    // The library stays loaded: a QLibrary does not unload it when it goes.
    return all ? std::optional(api) : std::nullopt;
}

const Api* api()
{
    static const std::optional<Api> loaded = load();
    return loaded ? &*loaded : nullptr;
}

// Only once api() has answered.
const Api& lib()
{
    return *api();
}

struct IppDeleter {
    void operator()(ipp_t* ipp) const { lib().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

struct DestDeleter {
    void operator()(cups_dest_t* dest) const { lib().cupsFreeDests(1, dest); }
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
    return text(lib().cupsLastErrorString());
}

// The queue's or the job's address on the spooler: its name is all that counts there.
QByteArray uriOf(const char* resource, const QByteArray& name)
{
    char uri[HTTP_MAX_URI];
    lib().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/%s/%s", resource,
                     name.constData());
    return QByteArray(uri);
}

QStringList keywords(ipp_t* response, const char* name)
{
    QStringList words;
    if (ipp_attribute_t* a = lib().ippFindAttribute(response, name, IPP_TAG_KEYWORD))
        for (int i = 0; i < lib().ippGetCount(a); ++i)
            if (const QString w = text(lib().ippGetString(a, i, nullptr)); w != QLatin1String("none"))
                words << w;
    return words;
}

QString firstText(ipp_t* response, std::initializer_list<const char*> names)
{
    for (const char* name : names)
        if (ipp_attribute_t* a = lib().ippFindAttribute(response, name, IPP_TAG_TEXT))
            if (const QString t = text(lib().ippGetString(a, 0, nullptr)).trimmed(); !t.isEmpty())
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
    ipp_t* request = lib().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                 uriOf("jobs", QByteArray::number(job)).constData());
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, lib().cupsUser());
    static const char* const kWanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                          "job-printer-state-message"};
    lib().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                  nullptr, kWanted);
    const Ipp response(lib().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    if (!response || lib().ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    JobState s;
    if (ipp_attribute_t* a = lib().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        s.state = ipp_jstate_t(lib().ippGetInteger(a, 0));
    s.message = firstText(response.get(), {"job-state-message", "job-printer-state-message"});
    s.reasons = keywords(response.get(), "job-state-reasons");
    return s;
}

// The library gives hundredths of a millimetre.
PaperSize paperOf(const cups_size_t& size)
{
    return {text(size.media), QSizeF(size.width / 100.0, size.length / 100.0),
            QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0)};
}

// What the spooler knows of a queue's media, for the time a question takes.
class MediaInfo {
public:
    explicit MediaInfo(const QString& queue)
        : dest_(api() ? lib().cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(), nullptr) : nullptr),
          info_(dest_ ? lib().cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest_.get()) : nullptr)
    {
    }
    ~MediaInfo()
    {
        if (info_)
            lib().cupsFreeDestInfo(info_);
    }
    MediaInfo(const MediaInfo&) = delete;
    MediaInfo& operator=(const MediaInfo&) = delete;

    bool known() const { return info_ != nullptr; }
    cups_dest_t* dest() const { return dest_.get(); }
    cups_dinfo_t* info() const { return info_; }

private:
    Dest dest_;
    cups_dinfo_t* info_;
};

} // namespace

std::vector<Queue> queues()
{
    if (!api())
        return {};
    cups_dest_t* dests = nullptr;
    const int count = lib().cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    std::vector<Queue> all;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of options for a queue, not a queue of its own.
        if (dests[i].instance)
            continue;
        all.push_back({text(dests[i].name),
                       text(lib().cupsGetOption("printer-info", dests[i].num_options, dests[i].options)),
                       dests[i].is_default != 0});
    }
    lib().cupsFreeDests(count, dests);
    std::stable_partition(all.begin(), all.end(), [](const Queue& q) { return q.isDefault; });
    return all;
}

QString defaultQueue()
{
    // Without the library there is no spooler to ask: the program has no printer.
    if (!api())
        return {};
    if (const Dest dest{lib().cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr)})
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
    QueueState s;
    if (!api()) {
        s.message = QStringLiteral("libcups を読み込めません");
        return s;
    }
    ipp_t* request = lib().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 uriOf("printers", utf8(queue)).constData());
    static const char* const kWanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                          "printer-is-accepting-jobs"};
    lib().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                  nullptr, kWanted);
    const Ipp response(lib().cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"));
    const ipp_status_t status = response ? lib().ippGetStatusCode(response.get()) : lib().cupsLastError();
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
    if (ipp_attribute_t* a = lib().ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        s.accepting = lib().ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t* a = lib().ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        s.stopped = lib().ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    s.message = firstText(response.get(), {"printer-state-message"});
    s.reasons = keywords(response.get(), "printer-state-reasons");
    return s;
}

QString unusable(const QString& queue, const QueueState& state, Named named)
{
    if (!state.reached)
        return QStringLiteral("印刷システム（CUPS）に問い合わせられませんでした%1。").arg(ownWords(state.message, {}));
    if (!state.exists)
        return named == Named::ByDefault ? QStringLiteral("既定のプリンター「%1」が見つかりません。").arg(queue)
                                         : QStringLiteral("プリンター「%1」が見つかりません。").arg(queue);
    if (!state.accepting)
        return QStringLiteral("プリンター「%1」は印刷を受け付けていません%2。")
            .arg(queue, ownWords(state.message, state.reasons));
    if (state.stopped)
        return QStringLiteral("プリンター「%1」は停止しています%2。").arg(queue, ownWords(state.message, state.reasons));
    return {};
}

std::optional<PaperSize> defaultPaper(const QString& queue)
{
    const MediaInfo media(queue);
    if (!media.known())
        return std::nullopt;
    cups_size_t size{};
    const bool found = lib().cupsGetDestMediaDefault(CUPS_HTTP_DEFAULT, media.dest(), media.info(), 0, &size) != 0;
    if (!found || size.width <= 0 || size.length <= 0)
        return std::nullopt;
    return paperOf(size);
}

std::vector<PaperSize> papers(const QString& queue)
{
    const MediaInfo media(queue);
    if (!media.known())
        return {};
    std::vector<PaperSize> all;
    const int count = lib().cupsGetDestMediaCount(CUPS_HTTP_DEFAULT, media.dest(), media.info(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        cups_size_t size{};
        if (lib().cupsGetDestMediaByIndex(CUPS_HTTP_DEFAULT, media.dest(), media.info(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size)
            && size.width > 0 && size.length > 0)
            all.push_back(paperOf(size));
    }
    return all;
}

Submission printPdf(const QString& queue, const QString& title, const QByteArray& pdf, const QString& media)
{
    const QByteArray name = utf8(queue);
    const QByteArray docName = utf8(title);
    Submission result;
    if (!api()) {
        result.problem = QStringLiteral("印刷システム（CUPS）のライブラリ libcups を読み込めません。");
        return result;
    }
    cups_option_t* options = nullptr;
    int optionCount = 0;
    if (!media.isEmpty())
        optionCount = lib().cupsAddOption("media", utf8(media).constData(), optionCount, &options);
    result.job = lib().cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), docName.constData(), optionCount, options);
    lib().cupsFreeOptions(optionCount, options);
    if (result.job == 0) {
        result.problem = QStringLiteral("プリンター「%1」が印刷ジョブを受け付けませんでした（%2）。").arg(queue, lastError());
        return result;
    }
    bool sent = lib().cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), result.job, docName.constData(),
                                  CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kChunk)
        sent = lib().cupsWriteRequestData(CUPS_HTTP_DEFAULT, pdf.constData() + at, std::size_t(std::min(kChunk, pdf.size() - at)))
            == HTTP_STATUS_CONTINUE;
    // The document must be finished even after a failed write, or the connection stays in
    // the middle of a request.
    const bool finished = lib().cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    if (!sent || !finished) {
        result.problem = QStringLiteral("印刷データをプリンター「%1」に送れませんでした（%2）。").arg(queue, lastError());
        lib().cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), result.job, 0);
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
