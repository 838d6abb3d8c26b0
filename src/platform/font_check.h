#pragma once

#include "core/status.h"

namespace bingo {

// Whether the windows and the printed cards can show their Japanese text.
class FontCheck {
public:
    virtual ~FontCheck() = default;
    // Failed when no installed font draws it.
    virtual Status checkFonts() = 0;
};

} // namespace bingo
