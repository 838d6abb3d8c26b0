#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <span>

namespace bingo {

// The 16-bit whole number of the game's counters, numbers and card cells.
using Integer = std::int16_t;

// Cells 1–25 hold a 5×5 card in column order (1–5 column B top to bottom, … 21–25 column O);
// cell 13 is the centre and cell 0 is never used.
using CardRecord = std::array<Integer, 26>;

// Cell k of a card stands in column (k − 1) div 5, B to O, and row (k − 1) mod 5, top down.
constexpr int cellColumn(int k)
{
    return (k - 1) / 5;
}
constexpr int cellRow(int k)
{
    return (k - 1) % 5;
}

// Everything the windows share during one run of the program: the record that the game
// (core/game.h) keeps and the windows read. One instance, zeroed at start, all on the
// user-interface thread.
struct Module1 {
    // deme(k) is the k-th number drawn in this game. Entries −2…0 stay 0, so that the history
    // reads deme(kaisuu − 3) … deme(kaisuu − 1) are defined from the first draw on.
    Integer& deme(int i) { return deme_.at(std::size_t(i + 2)); }
    Integer deme(int i) const { return deme_.at(std::size_t(i + 2)); }
    // The numbers of this game in the order drawn: deme(1) … deme(kaisuu).
    std::span<const Integer> draws() const { return std::span<const Integer>(deme_).subspan(3, std::size_t(kaisuu)); }

    Integer kaisuu = 0;
    CardRecord card{};
    // Counts big cards for the whole run; wider than Integer so that it never wraps.
    std::int64_t maime = 0;
    Integer kankaku = 0;
    QString kigou;
    CardRecord kaad1{};
    CardRecord kaad2{};
    CardRecord kaad3{};
    CardRecord kaad4{};
    Integer furii = 0;
    QString namae1;
    QString namae2;
    QString namae3;
    QString namae4;

    // Small card n (1–4) and its name, for the steps that treat the four alike.
    CardRecord& kaad(int n) { return this->*smallCard(n).card; }
    const CardRecord& kaad(int n) const { return this->*smallCard(n).card; }
    QString& namae(int n) { return this->*smallCard(n).name; }
    const QString& namae(int n) const { return this->*smallCard(n).name; }

private:
    struct SmallCard {
        CardRecord Module1::*card;
        QString Module1::*name;
    };
    static const SmallCard& smallCard(int n);

    std::array<Integer, 78> deme_{};
};

} // namespace bingo
