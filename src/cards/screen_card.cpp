#include "cards/screen_card.h"

#include <array>

namespace bingo {

namespace {

// The captions of numbered cells, made once for the run: a card painted again after a call
// then makes no new text. 0 is the centre's "F".
const QString& numberedCaption(int k, Integer x)
{
    static const std::array<QString, 76> captions = [] {
        std::array<QString, 76> all;
        all[0] = QStringLiteral("F");
        for (int i = 1; i <= 75; ++i)
            all[std::size_t(i)] = QString::number(i);
        return all;
    }();
    return captions.at(k == 13 ? 0 : std::size_t(x));
}

Colour colourOf(Ink ink, const LabelSpec& design)
{
    switch (ink) {
    case Ink::Plain:
        return inkColour;
    case Ink::Before:
        return hitColour;
    case Ink::After:
        return markColour;
    case Ink::Design:
        break;
    }
    return design.fore;
}

} // namespace

void showScreenCard(const CardFace& face, const CardRecord& numbers, const std::function<LabelSpec(int)>& design,
                    const std::function<Label&(int)>& cell)
{
    for (int k = 1; k <= 25; ++k) {
        const LabelSpec designed = design(k);
        Label& l = cell(k);
        if (face.numbered)
            l.setCaption(numberedCaption(k, numbers[std::size_t(k)]));
        else
            l.setCaption(*designed.caption ? QString::fromUtf8(designed.caption) : QString());
        l.setForeColor(colourOf(face.ink[std::size_t(k)], designed));
    }
}

} // namespace bingo
