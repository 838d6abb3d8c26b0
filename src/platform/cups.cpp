/*
 * Loads the CUPS library at run time and uses it to list queues, read a queue's state and paper
 * sizes, submit a PDF as a job and follow that job. The library calls go through one table of
 * function pointers, filled on first use and kept until the program ends. A session opens one
 * connection, whose timeout callback asks the errand whether the answer is still wanted, so a
 * silent spooler cannot hold it after the errand is given up. Submitting creates the job first,
 * then streams the document into it, and cancels the job on a new connection if the document did
 * not go through whole.
 */
#include "platform/cups.h"

#include "platform/errand.h"

#include <QCoreApplication>
#include <cups/cups.h>

#include <QLibrary>

#include <algorithm>
#include <memory>
#include <sys/socket.h>
#include <type_traits>

namespace bingo::cups {

namespace {

// The library and what it brings along (TLS, Kerberos, service discovery: nineteen libraries
// and 3 MiB) are needed only once the program prints. Linked, they would be loaded at every
// start; loaded here, at the first question to the spooler, they cost the start nothing.
struct Api {
    // The types come from the CUPS header's own declarations, so the compiler checks a call
    // through a pointer like a direct one. A function added here must also get its resolve() line
    // in load(), or it stays null without load() noticing.
    decltype(&::cupsAddOption) cupsAddOption = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsCopyDestInfo) cupsCopyDestInfo = nullptr;
    decltype(&::cupsDoRequest) cupsDoRequest = nullptr;
    decltype(&::cupsEncodeOptions2) cupsEncodeOptions2 = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
    decltype(&::cupsFreeDestInfo) cupsFreeDestInfo = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsFreeOptions) cupsFreeOptions = nullptr;
    decltype(&::cupsGetDestMediaByIndex) cupsGetDestMediaByIndex = nullptr;
    decltype(&::cupsGetDestMediaCount) cupsGetDestMediaCount = nullptr;
    decltype(&::cupsGetDestMediaDefault) cupsGetDestMediaDefault = nullptr;
    decltype(&::cupsGetDest) cupsGetDest = nullptr;
    decltype(&::cupsGetDests2) cupsGetDests2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsGetOption) cupsGetOption = nullptr;
    decltype(&::cupsLastError) cupsLastError = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsUser) cupsUser = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::httpAssembleURIf) httpAssembleURIf = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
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
    decltype(&::ippPort) ippPort = nullptr;
};

// Gives the filled table, or nothing when the library or even one of its functions is missing, so
// that no half-filled table is ever handed out.
std::optional<Api> load()
{
    // The 2 is the library's major version, libcups.so.2 on Linux, so the unversioned link of a
    // development package is not needed.
    QLibrary library(QStringLiteral("cups"), 2);
    if (!library.load())
        return std::nullopt;
    Api api;
    bool all = true;
    // Takes the target pointer by reference and casts the found address to that pointer's own
    // type. One missing name turns all false for good, whatever is found after it.
    auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        all = all && function;
    };
    resolve(api.cupsAddOption, "cupsAddOption");
    resolve(api.cupsCancelJob2, "cupsCancelJob2");
    resolve(api.cupsCopyDestInfo, "cupsCopyDestInfo");
    resolve(api.cupsDoRequest, "cupsDoRequest");
    resolve(api.cupsEncodeOptions2, "cupsEncodeOptions2");
    resolve(api.cupsEncryption, "cupsEncryption");
    resolve(api.cupsFinishDocument, "cupsFinishDocument");
    resolve(api.cupsFreeDestInfo, "cupsFreeDestInfo");
    resolve(api.cupsFreeDests, "cupsFreeDests");
    resolve(api.cupsFreeOptions, "cupsFreeOptions");
    resolve(api.cupsGetDestMediaByIndex, "cupsGetDestMediaByIndex");
    resolve(api.cupsGetDestMediaCount, "cupsGetDestMediaCount");
    resolve(api.cupsGetDestMediaDefault, "cupsGetDestMediaDefault");
    resolve(api.cupsGetDest, "cupsGetDest");
    resolve(api.cupsGetDests2, "cupsGetDests2");
    resolve(api.cupsGetNamedDest, "cupsGetNamedDest");
    resolve(api.cupsGetOption, "cupsGetOption");
    resolve(api.cupsLastError, "cupsLastError");
    resolve(api.cupsLastErrorString, "cupsLastErrorString");
    resolve(api.cupsServer, "cupsServer");
    resolve(api.cupsStartDocument, "cupsStartDocument");
    resolve(api.cupsUser, "cupsUser");
    resolve(api.cupsWriteRequestData, "cupsWriteRequestData");
    resolve(api.httpAssembleURIf, "httpAssembleURIf");
    resolve(api.httpClose, "httpClose");
    resolve(api.httpConnect2, "httpConnect2");
    resolve(api.httpSetTimeout, "httpSetTimeout");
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
    resolve(api.ippPort, "ippPort");
    // The library stays loaded: a QLibrary does not unload it when it goes.
    return all ? std::optional(api) : std::nullopt;
}

const Api* api()
{
    // A local static is initialised once, even if several threads arrive together. A failed load
    // is remembered too: the library is not looked for again until the program is restarted.
    static const std::optional<Api> loaded = load();
    return loaded ? &*loaded : nullptr;
}

// Only once api() has answered.
const Api& lib()
{
    return *api();
}

// Lets a response be held in a unique_ptr, which frees it on every way out of a function and does
// not call the deleter for a null response.
struct IppDeleter {
    void operator()(ipp_t* ipp) const { lib().ippDelete(ipp); }
};
using Ipp = std::unique_ptr<ipp_t, IppDeleter>;

// For a destination obtained singly, as from cupsGetNamedDest: it is freed as an array of one.
// Lists from cupsGetDests2 are freed with their own count instead.
struct DestDeleter {
    void operator()(cups_dest_t* dest) const { lib().cupsFreeDests(1, dest); }
};
using Dest = std::unique_ptr<cups_dest_t, DestDeleter>;

// The bytes live only as long as the returned array, so callers use constData() within the same
// expression or keep the array in a local first.
QByteArray utf8(const QString& s)
{
    return s.toUtf8();
}

QString text(const char* s)
{
    // The library gives null for an option or a text that is not there; here that becomes an empty
    // string.
    return s ? QString::fromUtf8(s) : QString();
}

// The library keeps just the latest error of the calling thread, so this must be read before
// another request replaces it.
QString lastError()
{
    return text(lib().cupsLastErrorString());
}

// The queue's or the job's address on the spooler: its name is all that counts there.
QByteArray uriOf(const char* resource, const QByteArray& name)
{
    // The name is passed as an argument of the format, not as part of it, so a percent sign in it
    // is not read as a format. Special characters are percent-encoded: "printers" and "Front Desk"
    // give the path /printers/Front%20Desk. Port 0 leaves the port out.
    char uri[HTTP_MAX_URI];
    lib().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/%s/%s", resource,
                     name.constData());
    return QByteArray(uri);
}

// IPP says "none" where there is no reason to give; dropping it makes an empty list mean just
// that. A missing attribute gives an empty list as well.
QStringList keywords(ipp_t* response, const char* name)
{
    QStringList words;
    if (ipp_attribute_t* a = lib().ippFindAttribute(response, name, IPP_TAG_KEYWORD))
        for (int i = 0; i < lib().ippGetCount(a); ++i)
            if (const QString w = text(lib().ippGetString(a, i, nullptr)); w != QLatin1String("none"))
                words << w;
    return words;
}

// The order of names is the order of preference: the first attribute whose first value is more
// than white space wins, and empty when there is none.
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
    // The message "Out of paper" with the reasons media-empty and paused gives "（Out of paper /
    // media-empty, paused）". With neither, the result is empty, brackets included, so the sentence
    // it is put into closes up without a gap.
    QStringList parts;
    if (!message.isEmpty())
        parts << message;
    if (!reasons.isEmpty())
        parts << reasons.join(QStringLiteral(", "));
    return parts.isEmpty() ? QString() : QCoreApplication::translate("cups", "（%1）").arg(parts.join(QStringLiteral(" / ")));
}

// The library gives hundredths of a millimetre.
PaperSize paperOf(const cups_size_t& size)
{
    // Sizes and margins become millimetres: a width of 21000 and a length of 29700 give 210 by
    // 297, which is A4. QMarginsF takes left, top, right, bottom, in that order.
    return {text(size.media), QSizeF(size.width / 100.0, size.length / 100.0),
            QMarginsF(size.left / 100.0, size.top / 100.0, size.right / 100.0, size.bottom / 100.0)};
}

// How often a connection that waits for an answer asks whether its errand still wants it.
constexpr double kAskAgainSeconds = 0.2;
// How long the connection itself may take: a spooler that does not even take it is as silent
// as one that takes it and never answers.
constexpr int kConnectMs = 10000;
// A cancellation is sent for an errand already given up: it waits this many rounds of
// kAskAgainSeconds for the spooler, which has the request once it listens again.
constexpr int kCancelRounds = 5;

// Called by the library each time the connection has been silent for the set time: 1 goes on
// waiting, 0 gives the request up. The pointer must be the ErrandState that was given to
// httpSetTimeout.
int whileWanted(http_t*, void* errand)
{
    return static_cast<const ErrandState*>(errand)->abandoned() ? 0 : 1;
}

// Starting from 5, the first four calls leave 4, 3, 2 and 1 and go on waiting; the fifth reaches 0
// and stops, after about one second of silence in all. The count is never set back, so it covers
// the connection's whole life.
int countDown(http_t*, void* rounds)
{
    return --*static_cast<int*>(rounds) > 0 ? 1 : 0;
}

// Null when no connection comes about; otherwise the caller owns it and must close it with
// httpClose. No timeout callback is set yet at this point, so kConnectMs alone limits this step.
http_t* connect()
{
    return lib().httpConnect2(lib().cupsServer(), lib().ippPort(), nullptr, AF_UNSPEC, lib().cupsEncryption(), 1,
                              kConnectMs, nullptr);
}

// What the spooler knows of a queue's media, for the time a question takes. The queue is
// found among all of them: asked for by name, the library looks a queue it does not know up on
// the network, on a connection of its own, and may wait a minute.
class MediaInfo {
public:
    // Three steps, each resting on the one before: fetch the list, find the queue in it, ask for
    // that queue's details. Where the queue is not in the list, info_ stays null and known() is
    // false.
    MediaInfo(http_t* http, const QString& queue)
    {
        if (!http)
            return;
        count_ = lib().cupsGetDests2(http, &dests_);
        // The null instance asks for the queue itself, not for one of its named sets of options.
        dest_ = lib().cupsGetDest(queue.toUtf8().constData(), nullptr, count_, dests_);
        info_ = dest_ ? lib().cupsCopyDestInfo(http, dest_) : nullptr;
    }
    // dest_ is not freed on its own: it points into the list, which goes as a whole.
    ~MediaInfo()
    {
        if (info_)
            lib().cupsFreeDestInfo(info_);
        lib().cupsFreeDests(count_, dests_);
    }
    MediaInfo(const MediaInfo&) = delete;
    MediaInfo& operator=(const MediaInfo&) = delete;

    // To be asked before dest() and info() are used: it is false without a connection, for a queue
    // not in the list, and when its details could not be had.
    bool known() const { return info_ != nullptr; }
    cups_dest_t* dest() const { return dest_; }
    cups_dinfo_t* info() const { return info_; }

private:
    // The list and info_ are owned here, which is why copying is ruled out: two copies would free
    // them twice.
    cups_dest_t* dests_ = nullptr;
    int count_ = 0;
    cups_dest_t* dest_ = nullptr;
    cups_dinfo_t* info_ = nullptr;
};

} // namespace

// Leaves http_ null when the library is missing or no spooler takes the connection; the questions
// tell from that. The errand is held by reference and its address is given to the connection, so
// it must outlive the session.
Session::Session(ErrandState& errand) : errand_(errand)
{
    if (!api())
        return;
    http_ = connect();
    if (http_)
        lib().httpSetTimeout(http_, kAskAgainSeconds, whileWanted, &errand_);
}

Session::~Session()
{
    if (http_)
        lib().httpClose(http_);
}

// An empty list can mean that there is no connection, no answer, or no queue.
std::vector<Queue> Session::queues()
{
    if (!http_)
        return {};
    cups_dest_t* dests = nullptr;
    const int count = lib().cupsGetDests2(http_, &dests);
    errand_.heard();
    std::vector<Queue> all;
    for (int i = 0; i < count; ++i) {
        // An instance is a set of options for a queue, not a queue of its own.
        if (dests[i].instance)
            continue;
        // The strings are copied out of the library's list here, since it is freed right after the
        // loop. A queue without "printer-info" gets an empty description.
        all.push_back({text(dests[i].name),
                       text(lib().cupsGetOption("printer-info", dests[i].num_options, dests[i].options)),
                       dests[i].is_default != 0});
    }
    lib().cupsFreeDests(count, dests);
    // Moves the default queue to the front and keeps the spooler's order otherwise: A, B
    // (default), C becomes B, A, C.
    std::stable_partition(all.begin(), all.end(), [](const Queue& q) { return q.isDefault; });
    return all;
}

QString Session::defaultQueue()
{
    if (http_) {
        // A null name asks for the default queue. The name is copied into the returned string
        // before the destination is freed.
        const Dest dest{lib().cupsGetNamedDest(http_, nullptr, nullptr)};
        errand_.heard();
        if (dest)
            return text(dest->name);
    }
    // Without a spooler the program has no printer, unless the user names one. And the
    // library finds no default when the one the user's setting names is gone; that queue is
    // still the one the user asked for.
    for (const char* variable : {"LPDEST", "PRINTER"}) {
        // LPDEST goes before PRINTER, and the value "lp" is passed over in either. What follows a
        // slash names an instance, not a queue: with LPDEST=lp and PRINTER=Office/draft the answer
        // is "Office".
        const QString named = qEnvironmentVariable(variable);
        if (!named.isEmpty() && named != QLatin1String("lp"))
            return named.section(QLatin1Char('/'), 0, 0);
    }
    return {};
}

// Has three kinds of result: not reached, with the cause in message; reached, but no such queue;
// or reached and existing, with the state filled in. unusable() reads the fields in that same
// order.
QueueState Session::queueState(const QString& queue)
{
    QueueState s;
    if (!api()) {
        s.message = QCoreApplication::translate("cups", "libcups を読み込めません");
        return s;
    }
    if (!http_) {
        s.message = QCoreApplication::translate("cups", "印刷システムに接続できません");
        return s;
    }
    // cupsDoRequest takes the request over and frees it, so only the response needs an owner here.
    ipp_t* request = lib().ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                       uriOf("printers", utf8(queue)).constData());
    static const char* const kWanted[] = {"printer-state", "printer-state-message", "printer-state-reasons",
                                          "printer-is-accepting-jobs"};
    lib().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                        nullptr, kWanted);
    const Ipp response(lib().cupsDoRequest(http_, request, "/"));
    errand_.heard();
    // Without a response the status is the library's last error, so that a missing queue is
    // recognised either way.
    const ipp_status_t status = response ? lib().ippGetStatusCode(response.get()) : lib().cupsLastError();
    // Must come before the general error check: a spooler that says "not found" has answered, and
    // the operator should hear that the queue is missing, not that the spooler is silent.
    if (status == IPP_STATUS_ERROR_NOT_FOUND) {
        s.reached = true;
        return s;
    }
    // IPP's success codes end at IPP_STATUS_OK_EVENTS_COMPLETE; what lies above it is a
    // redirection or an error.
    if (!response || status > IPP_STATUS_OK_EVENTS_COMPLETE) {
        s.message = lastError();
        return s;
    }
    s.reached = true;
    s.exists = true;
    // An attribute missing from the answer leaves its field at the default: accepting stays false,
    // so unusable() turns the queue down, while stopped stays false and does not count against it.
    if (ipp_attribute_t* a = lib().ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
        s.accepting = lib().ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t* a = lib().ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
        s.stopped = lib().ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    s.message = firstText(response.get(), {"printer-state-message"});
    s.reasons = keywords(response.get(), "printer-state-reasons");
    return s;
}

// The first obstacle found is the one told. The order matters, as the later fields mean something
// only if the earlier ones hold; a queue that both refuses jobs and is stopped is reported as
// refusing.
QString unusable(const QString& queue, const QueueState& state, Named named)
{
    if (!state.reached)
        return QCoreApplication::translate("cups", "印刷システム（CUPS）に問い合わせられませんでした%1。").arg(ownWords(state.message, {}));
    if (!state.exists)
        return named == Named::ByDefault ? QCoreApplication::translate("cups", "既定のプリンター「%1」が見つかりません。").arg(queue)
                                         : QCoreApplication::translate("cups", "プリンター「%1」が見つかりません。").arg(queue);
    // The form of arg() with two strings fills both places at once, so a "%2" inside a queue's
    // name is not taken for a place to fill.
    if (!state.accepting)
        return QCoreApplication::translate("cups", "プリンター「%1」は印刷を受け付けていません%2。")
            .arg(queue, ownWords(state.message, state.reasons));
    if (state.stopped)
        return QCoreApplication::translate("cups", "プリンター「%1」は停止しています%2。").arg(queue, ownWords(state.message, state.reasons));
    return {};
}

std::optional<PaperSize> Session::defaultPaper(const QString& queue)
{
    MediaInfo media(http_, queue);
    errand_.heard();
    if (!media.known())
        return std::nullopt;
    // Starts zeroed, and a size without a positive width and length counts as no answer, so
    // callers never get an empty paper.
    cups_size_t size{};
    const bool found = lib().cupsGetDestMediaDefault(http_, media.dest(), media.info(), 0, &size) != 0;
    if (!found || size.width <= 0 || size.length <= 0)
        return std::nullopt;
    return paperOf(size);
}

std::vector<PaperSize> Session::papers(const QString& queue)
{
    MediaInfo media(http_, queue);
    errand_.heard();
    if (!media.known())
        return {};
    std::vector<PaperSize> all;
    // The count and the index below must use the same flags, because the index runs over just the
    // sizes that match them.
    const int count = lib().cupsGetDestMediaCount(http_, media.dest(), media.info(), CUPS_MEDIA_FLAGS_DEFAULT);
    for (int i = 0; i < count; ++i) {
        // A fresh size each round, so nothing is left over from the one before. Sizes that cannot
        // be read or have no extent are skipped, and the result may be shorter than count.
        cups_size_t size{};
        if (lib().cupsGetDestMediaByIndex(http_, media.dest(), media.info(), i, CUPS_MEDIA_FLAGS_DEFAULT, &size)
            && size.width > 0 && size.length > 0)
            all.push_back(paperOf(size));
    }
    return all;
}

// Once the job is created, result.job holds its number even if sending fails afterwards, so only
// accepted tells whether the queue has the document.
Submission Session::handOver(const QString& queue, const QString& title, const QByteArray& pdf, const QString& media)
{
    const QByteArray name = utf8(queue);
    const QByteArray docName = utf8(title);
    Submission result;
    if (!api()) {
        result.problem = QCoreApplication::translate("cups", "印刷システム（CUPS）のライブラリ libcups を読み込めません。");
        return result;
    }
    if (!http_) {
        result.problem = QCoreApplication::translate("cups", "印刷システム（CUPS）に接続できませんでした。");
        return result;
    }
    // Asked for directly: the library's own job creation looks the queue up on a connection
    // of its own, which would not stop waiting when the errand is given up.
    ipp_t* request = lib().ippNewRequest(IPP_OP_CREATE_JOB);
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uriOf("printers", name).constData());
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, lib().cupsUser());
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, docName.constData());
    // An empty media sends no such attribute, which leaves the choice to the queue. The option
    // list exists only because cupsEncodeOptions2 takes one; the value lands in the request's job
    // group, after the operation attributes added above.
    if (!media.isEmpty()) {
        cups_option_t* options = nullptr;
        const int count = lib().cupsAddOption("media", utf8(media).constData(), 0, &options);
        lib().cupsEncodeOptions2(request, count, options, IPP_TAG_JOB);
        lib().cupsFreeOptions(count, options);
    }
    const Ipp created(lib().cupsDoRequest(http_, request, ("/printers/" + name).constData()));
    errand_.heard();
    // The number is read only from a successful answer. IPP numbers jobs from 1, so 0 serves as
    // "no job".
    if (ipp_attribute_t* id = created && lib().ippGetStatusCode(created.get()) <= IPP_STATUS_OK_EVENTS_COMPLETE
            ? lib().ippFindAttribute(created.get(), "job-id", IPP_TAG_INTEGER)
            : nullptr)
        result.job = lib().ippGetInteger(id, 0);
    // There is no number to cancel by here, so this way out does not call cancel().
    if (result.job == 0) {
        result.problem = QCoreApplication::translate("cups", "プリンター「%1」が印刷ジョブを受け付けませんでした（%2）。").arg(queue, lastError());
        return result;
    }
    // The errand is asked first, so that no document is begun once it is given up. The final 1
    // marks this as the job's last document, and HTTP_STATUS_CONTINUE means that the spooler is
    // ready for data.
    bool sent = !errand_.abandoned()
        && lib().cupsStartDocument(http_, name.constData(), result.job, docName.constData(), CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE;
    // Sending in pieces lets an abandoned errand be noticed between them. A document of 150000
    // bytes goes as 65536, 65536 and 18928; the first failure ends the loop.
    constexpr qsizetype kChunk = 64 * 1024;
    for (qsizetype at = 0; sent && at < pdf.size(); at += kChunk) {
        sent = !errand_.abandoned()
            && lib().cupsWriteRequestData(http_, pdf.constData() + at, std::size_t(std::min(kChunk, pdf.size() - at)))
                == HTTP_STATUS_CONTINUE;
        errand_.heard();
    }
    // The document must be finished even after a failed write, or the connection stays in
    // the middle of a request.
    const bool finished = lib().cupsFinishDocument(http_, name.constData()) <= IPP_STATUS_OK_EVENTS_COMPLETE;
    errand_.heard();
    // A document handed over after the errand was given up would print though the operator
    // has been told that nothing was printed.
    if (!sent || !finished || errand_.abandoned()) {
        // The message is put together before cancel(), whose own requests would replace the
        // library's last error.
        result.problem = QCoreApplication::translate("cups", "印刷データをプリンター「%1」に送れませんでした（%2）。").arg(queue, lastError());
        // The job already exists on the spooler, so without this it would stay behind with no
        // document or part of one.
        cancel(queue, result.job);
        return result;
    }
    // Says only that the spooler holds the whole document; whether it gets printed is for fate()
    // to ask.
    result.accepted = true;
    return result;
}

// Best effort: the outcome is not reported, and without a new connection the job is left as it is.
void Session::cancel(const QString& queue, int job)
{
    // A fresh connection: this one may be in the middle of a request that never ended.
    http_t* http = connect();
    if (!http)
        return;
    // The callback counts down this local through its address, so the connection must be closed
    // before the function returns, as it is below.
    int rounds = kCancelRounds;
    lib().httpSetTimeout(http, kAskAgainSeconds, countDown, &rounds);
    // The final 0 cancels the job without purging it from the spooler.
    lib().cupsCancelJob2(http, utf8(queue).constData(), job, 0);
    lib().httpClose(http);
}

// The job is found by its number alone, with a path such as /jobs/42; the queue's name serves only
// for the wording of the messages.
std::optional<Submission> Session::fate(const QString& queue, int job)
{
    if (!http_)
        return std::nullopt;
    ipp_t* request = lib().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
                       uriOf("jobs", QByteArray::number(job)).constData());
    lib().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, lib().cupsUser());
    static const char* const kWanted[] = {"job-state", "job-state-reasons", "job-state-message",
                                          "job-printer-state-message"};
    lib().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", int(std::size(kWanted)),
                        nullptr, kWanted);
    const Ipp response(lib().cupsDoRequest(http_, request, "/"));
    errand_.heard();
    if (!response || lib().ippGetStatusCode(response.get()) > IPP_STATUS_OK_EVENTS_COMPLETE)
        return std::nullopt;
    // Stands in when the answer carries no state, which leads to the default case below.
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    if (ipp_attribute_t* a = lib().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        state = ipp_jstate_t(lib().ippGetInteger(a, 0));
    const QStringList reasons = keywords(response.get(), "job-state-reasons");
    const QString why = ownWords(firstText(response.get(), {"job-state-message", "job-printer-state-message"}), reasons);
    Submission s{.accepted = true, .job = job, .problem = {}};
    // Only a cancelled or aborted job counts as no longer accepted. A held or stopped one is still
    // accepted but gets a problem text; the remaining states have none unless the printer itself
    // is stopped.
    switch (state) {
    case IPP_JSTATE_CANCELED:
        s.accepted = false;
        s.problem = QCoreApplication::translate("cups", "印刷ジョブ %1 は取り消されました%2。").arg(job).arg(why);
        break;
    case IPP_JSTATE_ABORTED:
        s.accepted = false;
        s.problem = QCoreApplication::translate("cups", "印刷ジョブ %1 は印刷システムが中止しました%2。").arg(job).arg(why);
        break;
    // The number goes in first, then the queue and the spooler's words together, so a place marker
    // within either of those texts is not filled by mistake.
    case IPP_JSTATE_HELD:
        s.problem = QCoreApplication::translate("cups", "印刷ジョブ %1 はプリンター「%2」で保留されています%3。保留が解かれるまで印刷されません。")
                        .arg(job)
                        .arg(queue, why);
        break;
    case IPP_JSTATE_STOPPED:
        s.problem = QCoreApplication::translate("cups", "印刷ジョブ %1 はプリンター「%2」で止まっています%3。").arg(job).arg(queue, why);
        break;
    default:
        // The job itself is not stopped here, so its state alone would not show why nothing is
        // printed; the keyword among the reasons does.
        if (reasons.contains(QLatin1String("printer-stopped")))
            s.problem = QCoreApplication::translate("cups", "印刷ジョブ %1 はプリンター「%2」が止まっているため待っています%3。")
                            .arg(job)
                            .arg(queue, why);
        break;
    }
    return s;
}

} // namespace bingo::cups
