#pragma once

// How a window's design is written down: tables of controls in the design's own units
// (twips, points, colour values and design names), turned into widgets by the platform.

#include "core/colour.h"

#include <QString>

#include <cmath>
#include <optional>
#include <vector>

namespace bingo {

using Twips = int;

// 15 twips to the device-independent pixel (96 dpi); Qt's high-dpi scaling does the rest.
inline int px(Twips t)
{
    return int(std::lround(t / 15.0));
}

struct FontSpec {
    const char* face = nullptr; // none: the window's default font
    double size = 0;
    bool bold = false;
    bool italic = false;
};

enum class Align { Left, Center, Right };

// How a line of caption too wide for its box is kept inside it: with margin (a share of the
// box's width) free at each side, squeezed across down to leastSqueeze and made smaller
// beyond that rather than squeezed further.
struct LineFit {
    double margin = 0;
    double leastSqueeze = 0;
};

struct LabelSpec {
    const char* name;
    int index = -1; // member of a control array when 0 or more
    const char* caption = "";
    Twips left = 0, top = 0, width = 0, height = 0;
    Colour fore = sys::windowText;
    std::optional<Colour> back{}; // none: transparent, the window shows through
    FontSpec font{};
    Align align = Align::Left;
    bool border = false;
    bool visible = true;
    LineFit fit{};
    // The text colour when the window is printed without its backgrounds, on white paper;
    // none: the colour of fore.
    std::optional<Colour> inkSavingFore{};
};

struct ButtonSpec {
    const char* name;
    const char* caption = "";
    Twips left = 0, top = 0, width = 0, height = 0;
    std::optional<Colour> back{}; // graphical style: the back colour shows
    FontSpec font{};
};

struct TextBoxSpec {
    const char* name;
    int index = -1;
    const char* text = "";
    Twips left = 0, top = 0, width = 0, height = 0;
    std::optional<Colour> back{};
    FontSpec font{};
    Align align = Align::Left;
    bool locked = false;
    bool border = true;
    int maxLength = 0; // 0: no limit; a single line's only
    // What assistive technology calls the box: the caption of the label beside it.
    const char* accessibleName = nullptr;
};

struct CheckSpec {
    const char* name;
    int index = -1; // member of a control array when 0 or more
    const char* caption = "";
    Twips left = 0, top = 0, width = 0, height = 0;
    FontSpec font{};
};

struct FrameSpec {
    const char* name;
    const char* caption = "";
    Twips left = 0, top = 0, width = 0, height = 0;
    FontSpec font{};
};

// A drop-down list to choose one of its items from; the program fills the items.
struct ComboBoxSpec {
    const char* name;
    Twips left = 0, top = 0, width = 0, height = 0;
    FontSpec font{};
    bool visible = true;
};

// A list of lines that the program fills, one item to a line.
struct ListBoxSpec {
    const char* name;
    Twips left = 0, top = 0, width = 0, height = 0;
    FontSpec font{};
    // What assistive technology calls the list: the caption of the label beside it, or of the
    // window where it has none.
    const char* accessibleName = nullptr;
};

// A table of rows and columns with a header over each column, which the program fills.
struct GridSpec {
    const char* name;
    Twips left = 0, top = 0, width = 0, height = 0;
    FontSpec font{};
    // What assistive technology calls the table, as for a list.
    const char* accessibleName = nullptr;
};

struct LineSpec {
    const char* name;
    Twips x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ShapeSpec {
    const char* name;
    Twips left = 0, top = 0, width = 0, height = 0;
    int borderWidth = 1; // pixels
};

// A picture that the program makes while it runs (a QR code), drawn square in the middle of
// its box.
struct PictureSpec {
    const char* name;
    Twips left = 0, top = 0, width = 0, height = 0;
    bool visible = true;
};

struct MenuItemSpec {
    const char* name;
    const char* caption; // "-" makes a separator line
    const char* shortcut = nullptr; // a key sequence in Qt's portable text, "Ctrl+Z"
    bool enabled = true;
    bool checkable = false;
    // The items of the submenu this item opens; none: an item that is chosen itself.
    const std::vector<MenuItemSpec>* items = nullptr;
};

struct MenuSpec {
    const char* name;
    const char* caption;
    std::vector<MenuItemSpec> items;
};

struct FormSpec {
    const char* name;
    const char* caption = "";
    // The inside, placed by its top-left corner. A window without a size lays itself out
    // from the size it is given.
    Twips left = 0, top = 0, width = 0, height = 0;
    std::optional<Colour> back{};
    FontSpec font{};             // the window's default font
    bool controlBox = true;    // title-bar buttons at all
    bool closeBox = true;
    bool minButton = true;
    bool maxButton = true;
    bool inTaskbar = true;
    const std::vector<MenuSpec>* menus = nullptr;
};

// "Lblcard(13)" for a member of a control array, the bare name otherwise.
inline QString designName(const char* name, int index = -1)
{
    const QString base = QString::fromUtf8(name);
    return index < 0 ? base : base + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace bingo
