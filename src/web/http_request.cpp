/*
 * Reads the head of one HTTP request and answers questions about its header values.
 * parseHttpRequest() keeps nothing between calls: the caller hands it all bytes received so far,
 * and gets a default HttpParse while the closing blank line has not come, a refusal with an HTTP
 * status, or the complete request. Header names are stored in lower case, which header() and
 * count() rely on. hasToken() and pageLanguage() interpret single header values.
 */
#include "http_request.h"

#include <QList>

namespace bingo::web {

namespace {

constexpr int kMaxTarget = 2048;
constexpr int kMaxMethod = 16;

bool isTokenChar(char c)
{
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
        return true;
    switch (c) {
    case '!': case '#': case '$': case '%': case '&': case '\'': case '*': case '+':
    case '-': case '.': case '^': case '_': case '`': case '|': case '~':
        return true;
    default:
        return false;
    }
}

bool isToken(QByteArrayView s)
{
    if (s.isEmpty())
        return false;
    for (char c : s)
        if (!isTokenChar(c))
            return false;
    return true;
}

// Visible characters, blanks and tabs, and bytes of UTF-8 or Latin-1 text; no control codes,
// so no lone CR or LF, which is how requests are smuggled past other readers.
bool isFieldValue(QByteArrayView s)
{
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if ((c < 0x20 && c != '\t') || c == 0x7F)
            return false;
    }
    return true;
}

QByteArrayView trimmed(QByteArrayView s)
{
    while (!s.isEmpty() && (s.front() == ' ' || s.front() == '\t'))
        s = s.sliced(1);
    while (!s.isEmpty() && (s.back() == ' ' || s.back() == '\t'))
        s.chop(1);
    return s;
}

HttpParse refused(int status)
{
    HttpParse p;
    p.state = HttpParse::State::Refused;
    p.status = status;
    return p;
}

// "GET /path HTTP/1.1": one blank between the parts, a target of visible characters only.
bool readRequestLine(QByteArrayView line, HttpRequest& r, int& status)
{
    status = 400;
    // Blanks inside the target are caught by its own check: "GET /a b HTTP/1.1" gives the target
    // "/a b", whose blank is refused.
    const qsizetype first = line.indexOf(' ');
    const qsizetype last = line.lastIndexOf(' ');
    if (first <= 0 || last == first)
        return false;
    const QByteArrayView method = line.first(first);
    const QByteArrayView target = line.sliced(first + 1, last - first - 1);
    const QByteArrayView version = line.sliced(last + 1);
    if (method.size() > kMaxMethod || !isToken(method))
        return false;
    if (target.size() > kMaxTarget) {
        status = 414;
        return false;
    }
    if (target.isEmpty())
        return false;
    for (char ch : target) {
        const auto c = static_cast<unsigned char>(ch);
        if (c <= 0x20 || c >= 0x7F)
            return false;
    }
    if (version != "HTTP/1.1" && version != "HTTP/1.0")
        return false;
    r.method = method.toByteArray();
    r.target = target.toByteArray();
    r.version = version.toByteArray();
    return true;
}

} // namespace

// Null means missing or given more than once; count() tells the two apart. The name must be passed
// in lower case, as the comparison is exact. The pointer leads into headers and lasts only while
// they are unchanged.
const QByteArray* HttpRequest::header(QByteArrayView name) const
{
    const QByteArray* found = nullptr;
    for (const auto& [n, v] : headers) {
        if (n != name)
            continue;
        if (found)
            return nullptr;
        found = &v;
    }
    return found;
}

int HttpRequest::count(QByteArrayView name) const
{
    int n = 0;
    for (const auto& h : headers)
        n += h.first == name ? 1 : 0;
    return n;
}

HttpParse parseHttpRequest(QByteArrayView data, int maxHeaderBytes, int maxHeaders)
{
    const qsizetype end = data.indexOf("\r\n\r\n");
    if (end < 0) {
        // A line that cannot be a request's is refused at once, not when its block ends.
        const qsizetype lineEnd = data.indexOf("\r\n");
        const QByteArrayView firstLine = lineEnd < 0 ? data : data.first(lineEnd);
        // The longest line readRequestLine() accepts has 16 + 1 + 2048 + 1 + 8 = 2074 bytes, so
        // the limit of 2080 cannot hit one.
        if (firstLine.size() > kMaxTarget + kMaxMethod + 16)
            return refused(414);
        // A block of exactly maxHeaderBytes is accepted further down if its end is included; here
        // the end is still to come, so the next byte would pass the limit.
        if (data.size() >= maxHeaderBytes)
            return refused(431);
        for (char ch : data)
            if (ch == '\0')
                return refused(400);
        return {};
    }
    if (end + 4 > maxHeaderBytes)
        return refused(431);

    HttpParse p;
    const QByteArrayView block = data.first(end);
    qsizetype at = 0;
    bool firstLine = true;
    // The last line has no CRLF within block, so next becomes the block's size and at passes it by
    // 2, which ends the loop.
    while (at <= block.size()) {
        qsizetype next = block.indexOf("\r\n", at);
        if (next < 0)
            next = block.size();
        const QByteArrayView line = block.sliced(at, next - at);
        at = next + 2;
        if (firstLine) {
            int status = 0;
            if (!readRequestLine(line, p.request, status))
                return refused(status);
            firstLine = false;
            continue;
        }
        // A continued header (a line that starts with a blank) is obsolete, and refused.
        if (line.isEmpty() || line.front() == ' ' || line.front() == '\t')
            return refused(400);
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return refused(400);
        const QByteArrayView name = line.first(colon);
        const QByteArrayView value = trimmed(line.sliced(colon + 1));
        // A blank before the colon, as in "Host : x", stays in the name and is refused by
        // isToken().
        if (!isToken(name) || !isFieldValue(value))
            return refused(400);
        if (int(p.request.headers.size()) >= maxHeaders)
            return refused(431);
        p.request.headers.emplace_back(name.toByteArray().toLower(), value.toByteArray());
    }
    if (firstLine)
        return refused(400);
    const HttpRequest& r = p.request;
    // One host, and no body: a GET carries none, and a request that says it has one is not
    // a browser's.
    if (r.count("host") != 1 && (r.version == "HTTP/1.1" || r.count("host") > 1))
        return refused(400);
    if (r.count("transfer-encoding") > 0)
        return refused(400);
    if (r.count("content-length") > 0) {
        // header() is null when the length is given twice, so even two zeros are refused.
        const QByteArray* length = r.header("content-length");
        if (!length || *length != "0")
            return refused(400);
    }
    // Nothing may follow the headers: a request sends nothing before its answer.
    if (data.size() > end + 4)
        return refused(400);
    p.state = HttpParse::State::Complete;
    return p;
}

// Compares whole items of a comma-separated list without regard to case: "upgrade" is found in
// "keep-alive, Upgrade" but not in "upgrades".
bool hasToken(QByteArrayView value, QByteArrayView token)
{
    for (QByteArrayView part : QByteArray(value.toByteArray()).split(','))
        if (trimmed(part).compare(token, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// English is chosen only when it has a weight above 0 that beats Japanese's, or ties with it and
// stands first: "en,ja" gives English, "ja,en" and "fr" Japanese. A language not listed keeps -1,
// so "en;q=0.1" alone is enough for English.
PageLanguage pageLanguage(const QByteArray* acceptLanguage)
{
    if (!acceptLanguage)
        return PageLanguage::Japanese;
    // The weight of Japanese and of English; the first listed wins a tie.
    double ja = -1, en = -1;
    int jaAt = 0, enAt = 0, at = 0;
    for (const QByteArray& item : acceptLanguage->split(',')) {
        ++at;
        const QList<QByteArray> parts = item.split(';');
        const QByteArray tag = trimmed(parts.front()).toByteArray().toLower();
        double q = 1;
        for (qsizetype i = 1; i < parts.size(); ++i) {
            const QByteArray param = trimmed(parts[i]).toByteArray();
            if (param.startsWith("q=")) {
                bool ok = false;
                q = param.mid(2).toDouble(&ok);
                // An unreadable or out-of-range weight counts as 0, which is never enough to
                // choose English.
                if (!ok || q < 0 || q > 1)
                    q = 0;
            }
        }
        // Matches the language itself and its regional forms: "en" and "en-gb", but not "eng".
        auto is = [&tag](const char* lang) {
            return tag == lang || tag.startsWith(QByteArray(lang) + '-');
        };
        // Only a higher weight replaces an earlier one: with "en-US,en;q=0.9" English keeps weight
        // 1 and place 1.
        if (is("ja") && q > ja) {
            ja = q;
            jaAt = at;
        } else if (is("en") && q > en) {
            en = q;
            enAt = at;
        }
    }
    if (en <= 0)
        return PageLanguage::Japanese;
    if (en > ja || (en == ja && enAt < jaAt))
        return PageLanguage::English;
    return PageLanguage::Japanese;
}

} // namespace bingo::web
