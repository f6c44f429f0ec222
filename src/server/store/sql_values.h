/*
 * Carries values to and from SQL: a Value is built implicitly from ordinary C++ types, and a Row
 * hands them back by column number from 0. Booleans, integers and times all become 64-bit
 * integers, so reading one back relies on the caller choosing the matching reader.
 */
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "protocol/bytes.h"
#include "server/support/wall_clock.h"

namespace quorvex::server {

/// One bound parameter, or one column of a result.
struct Value {
    Value(std::nullopt_t = std::nullopt) {}
    template <std::integral Integer>
    Value(Integer number) : content(static_cast<std::int64_t>(number)) {}
    Value(double number) : content(number) {}
    // Kept as milliseconds since the epoch, which When turns back into a Time: 1500 is 1.5 seconds
    // after it.
    Value(Time time) : Value(time.time_since_epoch().count()) {}
    Value(std::string text) : content(std::move(text)) {}
    Value(std::string_view text) : content(std::string(text)) {}
    // Without this overload a literal would suit both std::string and std::string_view, and would
    // be ambiguous.
    Value(const char* text) : content(std::string(text)) {}
    Value(Bytes bytes) : content(std::move(bytes)) {}
    Value(ByteView bytes) : content(ToBytes(bytes)) {}
    // An empty optional is bound as NULL.
    template <class T>
    Value(const std::optional<T>& value) : Value(value ? Value(*value) : Value()) {}

    std::variant<std::monostate, std::int64_t, double, std::string, Bytes> content;
};

/// One row of a result. NULL reads as 0 or as nothing; a column of another type throws.
class Row {
public:
    explicit Row(std::vector<Value> columns) : columns_(std::move(columns)) {}

    bool IsNull(std::size_t column) const;
    int Int(std::size_t column) const { return static_cast<int>(Long(column)); }
    std::int64_t Long(std::size_t column) const;
    bool Flag(std::size_t column) const { return Long(column) != 0; }
    double Real(std::size_t column) const;
    Time When(std::size_t column) const { return Time(Time::duration(Long(column))); }
    std::string Text(std::size_t column) const;
    Bytes Blob(std::size_t column) const;

private:
    std::vector<Value> columns_;
};

}  // namespace quorvex::server
