#pragma once

#include <QString>

#include <utility>

namespace bingo {

// How an operation came out that the operator may have to hear about: done, or the reason it
// was not, in words for the operator. Every layer reports its failures this way.
struct Status {
    QString reason; // empty: done

    bool ok() const { return reason.isEmpty(); }
    static Status failed(QString why) { return {std::move(why)}; }
};

// A value, or the reason there is none.
template <typename T>
struct Result {
    T value{};
    Status status;

    bool ok() const { return status.ok(); }
};

} // namespace bingo
