#pragma once

#include <QString>

namespace bingo {

// What a message to the operator is about: news, or something that went wrong.
enum class Notice { Information, Problem };

// Messages to the operator: a message box in the program, a record in tests.
class Messages {
public:
    virtual ~Messages() = default;
    // Shows a message to the operator and waits until it has been read.
    virtual void notify(Notice kind, const QString& text) = 0;
};

} // namespace bingo
