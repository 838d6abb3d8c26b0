#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <utility>
#include <vector>

namespace bingo::web {

// A request's line and headers as they came, read strictly: the page's server answers GET
// requests for a handful of exact paths and nothing else, so whatever a browser would not
// send is refused instead of being guessed at.
struct HttpRequest {
    QByteArray method;
    // Byte for byte as sent: never decoded, so that no encoding can turn it into another path.
    QByteArray target;
    QByteArray version;
    // Names in lower case, values without the blanks around them, in the order sent.
    std::vector<std::pair<QByteArray, QByteArray>> headers;

    // The value of the one header with this lower-case name, or nothing (also when it came twice).
    const QByteArray* header(QByteArrayView name) const;
    int count(QByteArrayView name) const;
};

struct HttpParse {
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    // The status to answer with when refused: 400, 414 or 431.
    int status = 0;
    HttpRequest request;
};

// Reads a request from the bytes that came so far. Incomplete while its header block has not
// ended and is within the limits; refused as soon as it cannot become a request this server
// takes (a malformed line, a body, a block or a line too long, too many headers).
HttpParse parseHttpRequest(QByteArrayView data, int maxHeaderBytes, int maxHeaders);

// Whether a comma-separated header value (Connection) holds a token, in any case.
bool hasToken(QByteArrayView value, QByteArrayView token);

// The page's language for an Accept-Language header: English where English is preferred to
// Japanese, Japanese otherwise.
enum class PageLanguage { Japanese, English };
PageLanguage pageLanguage(const QByteArray* acceptLanguage);

} // namespace bingo::web
