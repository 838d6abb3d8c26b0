#pragma once

class QWidget;

namespace bingo {

enum class KeepSize { Yes, No };

// Places a window that is about to be shown inside the available area of its screen (the
// screen without the desktop's panels), so that a small screen cuts off none of it: moved no
// further than it takes, its size kept. A window larger than the area keeps its top-left
// corner in the area, or, with KeepSize::No, is first made as small as the area. The window's
// frame counts as far as the platform knows it before the window is shown.
void keepOnScreen(QWidget& window, KeepSize keep = KeepSize::Yes);

} // namespace bingo
