#pragma once

#include "platform/form.h"

#include <array>

namespace bingo {

struct Module1;

struct FrmprintControls {
    Label* Label1;
    Label* Label2;
    Label* Label3;
    Label* Label4;
    Label* Label5;
    std::array<Label*, 5> Lblmoji;
    std::array<Label*, 26> Lblcard;
    Shape* Shape1;
};

// What the print sheet shows: the captions and colours of its cells and its serial.
struct SheetState {
    std::array<QString, 26> captions;
    std::array<Colour, 26> colours{};
    QString serial;
};

// The print sheet: the layout of one printed card, and the preview of the last one printed.
// It is loaded at start-up and stays loaded until shutdown; in between it is only shown and
// hidden.
class frmprint : public FormOf<FrmprintControls> {
public:
    // Loading the sheet sets the game's free-cell mode.
    frmprint(WindowSystem& windows, Module1& game);
    using FormOf::ctl;

    Label& Lblcard(int k) { return member(ctl().Lblcard, k); }

    // The window's inside, the image that a print job takes as a page.
    QWidget& inside();

    SheetState sheet();
    void restore(const SheetState& state);

protected:
    void build(FrmprintControls& c, QWidget* client) override;
    void Form_Load() override;
    // No close box; a window manager's close request hides the sheet like "プレビューOFF".
    void closeBoxPressed() override { Hide(); }

private:
    Module1& m;
};

} // namespace bingo
