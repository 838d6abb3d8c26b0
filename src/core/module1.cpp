#include "core/module1.h"

#include <stdexcept>

namespace bingo {

CardRecord& Module1::kaad(int n)
{
    return const_cast<CardRecord&>(static_cast<const Module1&>(*this).kaad(n));
}

const CardRecord& Module1::kaad(int n) const
{
    switch (n) {
    case 1: return kaad1;
    case 2: return kaad2;
    case 3: return kaad3;
    case 4: return kaad4;
    }
    throw std::out_of_range("small card number");
}

QString& Module1::namae(int n)
{
    switch (n) {
    case 1: return namae1;
    case 2: return namae2;
    case 3: return namae3;
    case 4: return namae4;
    }
    throw std::out_of_range("small card number");
}

} // namespace bingo
