#pragma once

#include <algorithm>
#include <string_view>
#include <type_traits>
#include <variant>

#include "roster/field_rows.h"

namespace crewdesk {

// The number a row holds in a record of its kind; 0 for a row stored elsewhere.
template <typename Record>
int storedNumber(const Record& record, const FieldRow& row) {
    return std::visit(
        [&record](const auto& member) -> int {
            using Kind = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Kind, std::monostate>) {
                if constexpr (std::is_same_v<typename Kind::RecordType, Record> &&
                              std::is_integral_v<typename Kind::ValueType>) {
                    return record.*member.field;
                }
            }
            return 0;
        },
        row.stored);
}

// Stores a number in the row's field of the record, as the field's type holds it (a byte
// keeps its low 8 bits, a word its low 16).
template <typename Record>
void storeNumber(Record& record, const FieldRow& row, int value) {
    std::visit(
        [&record, value](const auto& member) {
            using Kind = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Kind, std::monostate>) {
                if constexpr (std::is_same_v<typename Kind::RecordType, Record> &&
                              std::is_integral_v<typename Kind::ValueType>) {
                    record.*member.field = static_cast<typename Kind::ValueType>(value);
                }
            }
        },
        row.stored);
}

// The bytes of a name row in the plane's record, as they stand; empty for another row.
inline std::string_view storedName(const PlaneRecord& plane, const FieldRow& row) {
    return std::visit(
        [&plane](const auto& member) -> std::string_view {
            using Kind = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Kind, std::monostate>) {
                if constexpr (std::is_same_v<typename Kind::RecordType, PlaneRecord> &&
                              !std::is_integral_v<typename Kind::ValueType>) {
                    const auto& bytes = plane.*member.field;
                    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
                }
            }
            return {};
        },
        row.stored);
}

// Copies an entered name into the row's field from its first byte, blanks after it.
inline void storeName(PlaneRecord& plane, const FieldRow& row, std::string_view entered) {
    std::visit(
        [&plane, entered](const auto& member) {
            using Kind = std::decay_t<decltype(member)>;
            if constexpr (!std::is_same_v<Kind, std::monostate>) {
                if constexpr (std::is_same_v<typename Kind::RecordType, PlaneRecord> &&
                              !std::is_integral_v<typename Kind::ValueType>) {
                    auto& bytes = plane.*member.field;
                    bytes.fill(' ');
                    std::copy_n(entered.begin(), std::min(bytes.size(), entered.size()),
                                bytes.begin());
                }
            }
        },
        row.stored);
}

}  // namespace crewdesk
