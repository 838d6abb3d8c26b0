#include "storage/numbers_blob.h"

#include <cstdint>

namespace bingo {

QByteArray encodeNumbers(const CardRecord& numbers)
{
    QByteArray bytes(25, '\0');
    for (int k = 1; k <= 25; ++k)
        bytes[k - 1] = char(std::uint8_t(numbers[std::size_t(k)]));
    return bytes;
}

CardRecord decodeNumbers(const QByteArray& bytes)
{
    CardRecord numbers{};
    for (int k = 1; k <= 25 && k <= bytes.size(); ++k)
        numbers[std::size_t(k)] = Integer(std::uint8_t(bytes[k - 1]));
    return numbers;
}

} // namespace bingo
