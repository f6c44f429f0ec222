/*
 * Reads typed values out of a result row, where NULL turns into zero or an empty value and a wrong
 * type or column number throws.
 */
#include "server/store/sql_values.h"

namespace quorvex::server {

namespace {

template <class T>
T ContentOrEmpty(const Value& value) {
    return std::holds_alternative<std::monostate>(value.content) ? T() : std::get<T>(value.content);
}

}  // namespace

bool Row::IsNull(std::size_t column) const {
    return std::holds_alternative<std::monostate>(columns_.at(column).content);
}

std::int64_t Row::Long(std::size_t column) const {
    return ContentOrEmpty<std::int64_t>(columns_.at(column));
}

// A whole number is accepted too: an integer column holding 3 reads as 3.0, and NULL, by way of
// Long, as 0.0.
double Row::Real(std::size_t column) const {
    const auto* real = std::get_if<double>(&columns_.at(column).content);
    return real ? *real : static_cast<double>(Long(column));
}

std::string Row::Text(std::size_t column) const {
    return ContentOrEmpty<std::string>(columns_.at(column));
}

Bytes Row::Blob(std::size_t column) const {
    return ContentOrEmpty<Bytes>(columns_.at(column));
}

}  // namespace quorvex::server
