#pragma once
#include <cstddef>
#include <span>

// A table of cases too slow for one test runs as `parts` tests side by side: the rows that test
// number `part` takes, every row in exactly one part.
template <class T>
std::span<const T> Rows_Of_Part(std::span<const T> table, std::size_t part, std::size_t parts)
{
    const std::size_t from = table.size() * part / parts, to = table.size() * (part + 1) / parts;
    return table.subspan(from, to - from);
}
