#pragma once
// nlohmann/json, used directly, plus a few readers that never throw: outside data (saves, settings,
// server answers) is checked field by field and a bad field yields a message naming the key.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using json = nlohmann::json;
// Keeps members in insertion order: for files whose member order matters.
using ordered_json = nlohmann::ordered_json;

// Parses text; nullopt (and a message) on a syntax error instead of an exception.
template <class Json = json>
std::optional<Json> ParseJson(std::string_view text, std::string* error = nullptr) {
    Json value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        if (error != nullptr) *error = "not valid JSON";
        return std::nullopt;
    }
    return value;
}

namespace detail {

template <class T>
inline constexpr bool kIsScalar = std::is_arithmetic_v<T> || std::is_same_v<T, std::string>;

template <class T>
struct ScalarList : std::false_type {};
template <class E, class A>
struct ScalarList<std::vector<E, A>> : std::bool_constant<kIsScalar<E>> {};

// Converts one JSON value by ReadField's rules; nullopt when it fits, else why it does not.
template <class T, class Json>
std::optional<std::string> ReadValue(const Json& value, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!value.is_boolean()) return "must be true or false";
        out = value.template get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (!value.is_number_integer()) return "must be an integer";
        if (value.is_number_unsigned()) {
            const auto number = value.template get<std::uint64_t>();
            if (number > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) return "is out of range";
            out = static_cast<T>(number);
        } else {
            const auto number = value.template get<std::int64_t>();
            if constexpr (std::is_unsigned_v<T>) {
                if (number < 0 || static_cast<std::uint64_t>(number) > std::numeric_limits<T>::max()) {
                    return "is out of range";
                }
            } else {
                if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
                    return "is out of range";
                }
            }
            out = static_cast<T>(number);
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!value.is_number()) return "must be a number";
        if constexpr (std::numeric_limits<T>::max() < std::numeric_limits<double>::max()) {
            // Past T's range a number would turn into infinity (undefined when narrowing), which JSON
            // cannot hold: the next save would break the file. Numbers that still round to the
            // largest value, such as its own shortest text (3.4028235e38 for float), are kept.
            const double number = value.template get<double>();
            const double largest = static_cast<double>(std::numeric_limits<T>::max());
            const double below = static_cast<double>(std::nextafter(std::numeric_limits<T>::max(), T(0)));
            if (!(std::abs(number) < largest + (largest - below) / 2)) return "is out of range";
            out = static_cast<T>(std::clamp(number, -largest, largest));
        } else {
            out = value.template get<T>();
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!value.is_string()) return "must be a string";
        out = value.template get<std::string>();
    } else if constexpr (ScalarList<T>::value) {
        // Entry by entry with the rules above: a plain conversion would take 2.5 as 2 and wrap
        // numbers past the entry's range. One unusable entry refuses the whole list.
        if (!value.is_array()) return "has the wrong shape: must be an array";
        T list;
        list.reserve(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            typename T::value_type entry{};
            if (auto why = ReadValue(value[i], entry)) {
                return "has the wrong shape: entry " + std::to_string(i) + " " + *why;
            }
            list.push_back(std::move(entry));
        }
        out = std::move(list);
    } else {
        try {
            out = value.template get<T>();
        } catch (const std::exception& exception) {
            return std::string("has the wrong shape: ") + exception.what();
        }
    }
    return std::nullopt;
}

}  // namespace detail

// Reads object[key] into out when it exists and has the right type (integers must also fit T;
// lists of numbers, switches or strings hold such entries only). Otherwise out is unchanged,
// false is returned and error says what was wrong with the key.
template <class T, class Json>
bool ReadField(const Json& object, const std::string& key, T& out, std::string* error = nullptr) {
    auto fail = [&](const std::string& why) {
        if (error != nullptr) *error = "\"" + key + "\" " + why;
        return false;
    };
    if (!object.is_object()) return fail("cannot be read: not inside an object");
    const auto it = object.find(key);
    if (it == object.end()) return fail("is missing");
    if (auto why = detail::ReadValue(*it, out)) return fail(*why);
    return true;
}

// Like ReadField, but a missing key is fine (out keeps its default); false only for a bad value.
template <class T, class Json>
bool ReadOptionalField(const Json& object, const std::string& key, T& out, std::string* error = nullptr) {
    if (object.is_object() && !object.contains(key)) return true;
    return ReadField(object, key, out, error);
}

}  // namespace engine
