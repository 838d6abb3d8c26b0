#pragma once

#include "http_request.h"

#include <QByteArray>

namespace bingo::web {

// The players' page, built into the module: one document with its style and script inside
// it, in Japanese and in English, so that it needs nothing from outside the hall.
struct Page {
    QByteArray html;
    // The content security policy that lets exactly this page's own style and script run.
    QByteArray policy;
};

// The page in a language, for the address and port the phones reach it at (the only place
// its script may connect to).
Page makePage(PageLanguage language, const QByteArray& origin);

// The policy for everything that is not the page: nothing at all.
QByteArray noContentPolicy();

} // namespace bingo::web
