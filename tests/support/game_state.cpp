/*
 * Turns a program's game state and the contents of its windows into a list of "field: value" lines
 * in a fixed order. Values held by the module and the current round come first, then the main
 * window's labels, then the other windows. Small helpers format a colour, a label, a card and a
 * window's state, so equal states give equal text.
 */
#include "game_state.h"

#include "app/program.h"

namespace bingo::test {

namespace {

QString colour(Colour c)
{
    // Eight hexadecimal digits padded with zeros: 255 becomes "000000ff".
    return QStringLiteral("%1").arg(c, 8, 16, QLatin1Char('0'));
}

// The text colour is part of the value, so two labels with the same caption but different colours
// compare as different.
QString shown(const Label& l)
{
    return l.caption() + QLatin1Char(' ') + colour(l.foreColor());
}

QString record(const CardRecord& card)
{
    QStringList cells;
    // Cells are numbered from 1 to 25, and element 0 of the record is left out.
    for (int k = 1; k <= 25; ++k)
        cells << QString::number(card[std::size_t(k)]);
    return cells.join(QLatin1Char(','));
}

QString windowState(const Form& f)
{
    // Loading is tested first, so "hidden" means loaded but not visible.
    return !f.loaded() ? QStringLiteral("unloaded") : f.visible() ? QStringLiteral("shown") : QStringLiteral("hidden");
}

} // namespace

QStringList shownState(Program& p)
{
    QStringList out;
    const Module1& m = p.m;
    auto add = [&out](const QString& field, const QString& value) { out << field + QStringLiteral(": ") + value; };

    add("kaisuu", QString::number(m.kaisuu));
    QStringList deme;
    for (int i = 1; i <= 75; ++i)
        deme << QString::number(m.deme(i));
    add("deme", deme.join(QLatin1Char(',')));
    add("kigou", m.kigou);
    add("card", record(m.card));
    for (int n = 1; n <= 4; ++n) {
        add(QStringLiteral("kaad%1").arg(n), record(m.kaad(n)));
        add(QStringLiteral("namae%1").arg(n), m.namae(n));
    }
    add("maime", QString::number(m.maime));
    add("insatumaime", QString::number(p.frminsatu.insatumaime));
    const GameRound& round = p.game.round();
    add("round", QStringLiteral("event %1, number %2").arg(round.event).arg(round.number));
    // The custom cells are written whatever the kind is. Seven hexadecimal digits hold 28 bits,
    // room for one bit for each of 25 cells; a value of 1 reads "0000001".
    add("pattern", QStringLiteral("kind %1, cells %2").arg(int(round.pattern.kind)).arg(round.pattern.custom, 7, 16, QLatin1Char('0')));
    add("prizes", round.prizes.join(QLatin1Char('|')));
    QStringList winners;
    for (const RoundWinner& w : round.winners)
        winners << QStringLiteral("%1/%2 %3 at %4 (%5) lines %6")
                       .arg(w.event)
                       .arg(w.serial)
                       .arg(w.prize)
                       .arg(w.call)
                       .arg(w.number)
                       .arg(w.lines);
    add("winners", winners.join(QStringLiteral("; ")));

    // The main window is read without a built() test, so its controls must exist before this is
    // called.
    FrmbingoControls& c = p.Frmbingo.ctl();
    add("Frmbingo.Label1", shown(*c.Label1));
    add("Frmbingo.lblkigou", shown(*c.lblkigou));
    add("Frmbingo.lblkaisuu", shown(*c.lblkaisuu));
    add("Frmbingo.lbl1mae", shown(*c.lbl1mae));
    add("Frmbingo.lbl2mae", shown(*c.lbl2mae));
    add("Frmbingo.lbl3mae", shown(*c.lbl3mae));
    // Windows not built add no lines for their controls, so two programs with different windows
    // built give lists of different length.
    if (p.frmbig.built()) {
        add("frmbig.Label1", shown(*p.frmbig.ctl().Label1));
        add("frmbig.Label2", shown(*p.frmbig.ctl().Label2));
    }

    // The board as the open command shows it: the cells of the calls.
    if (p.frmdeme.built()) {
        QStringList cells;
        // Only the captions of visible cells are listed, in number order and not in the order
        // drawn.
        for (int i = 1; i <= 75; ++i)
            if (p.frmdeme.Lbldeme(i).visibleFlag())
                cells << p.frmdeme.Lbldeme(i).caption();
        add("frmdeme cells", cells.join(QLatin1Char(',')));
    }

    add("frmcard", windowState(p.frmcard));
    if (p.frmcard.built()) {
        add("frmcard.Label10", p.frmcard.ctl().Label10->caption());
        for (int k = 1; k <= 25; ++k)
            add(QStringLiteral("frmcard.Lblcard(%1)").arg(k), shown(p.frmcard.Lblcard(k)));
    }
    add("frmkaad", windowState(p.frmkaad));
    if (p.frmkaad.built()) {
        for (int n = 1; n <= 4; ++n) {
            // Text1 counts from 0 while cards count from 1, so card 1 pairs with Text1(0).
            add(QStringLiteral("frmkaad.Text1(%1)").arg(n - 1), p.frmkaad.ctl().Text1[std::size_t(n - 1)]->text());
            for (int k = 1; k <= 25; ++k)
                add(QStringLiteral("frmkaad card %1 cell %2").arg(n).arg(k), shown(p.frmkaad.cell(n, k)));
        }
    }
    return out;
}

} // namespace bingo::test
