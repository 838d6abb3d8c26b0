#include "cards/screen_card.h"

#include "core/numbering.h"

namespace bingo {

void generateScreenCard(const Module1& m, RandomSource& random, CardRecord& card, const std::function<Label&(int)>& cell)
{
    for (int k = 1; k <= 25; ++k)
        cell(k).setForeColor(inkColour);
    numberCard(card, random, [&](int k, Integer x) { cell(k).setCaption(QString::number(x)); });
    for (int i = 1; i <= m.kaisuu; ++i)
        for (int j = 1; j <= 25; ++j)
            if (card[std::size_t(j)] == m.deme(i))
                cell(j).setForeColor(hitColour);
    Label& centre = cell(13);
    centre.setCaption(QStringLiteral("F"));
    centre.setForeColor(hitColour);
}

} // namespace bingo
