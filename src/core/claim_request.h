#pragma once

#include <QString>

#include <cstdint>

namespace bingo {

// Whether text typed is the digits of a serial: 0–9 as a keyboard types them, or in full
// width as a Japanese input method does.
inline bool typesSerial(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        const char16_t u = ch.unicode();
        if (!(u >= u'0' && u <= u'9') && !(u >= u'０' && u <= u'９'))
            return false;
    }
    return true;
}

// A serial typed on a window that shows the game, where a player has just called out: the
// claim check takes the keyboard with those digits in its box, and the rest of the serial
// and Enter go there.
class ClaimRequest {
public:
    virtual void claimRequest(const QString& typed) = 0;

protected:
    ~ClaimRequest() = default;
};

// A sheet chosen in the list of winners, to be shown in the claim check: the serial of the
// event given, checked as if typed.
class SheetRequest {
public:
    virtual void checkSheet(std::int64_t serial, std::int64_t event) = 0;

protected:
    ~SheetRequest() = default;
};

} // namespace bingo
