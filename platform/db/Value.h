// A database value as the engine hands it out: Null, whole number, floating number or text.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace db {

class Value {
public:
    Value() = default;                       // Null
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(long long v) : v_(static_cast<std::int64_t>(v)) {}
    Value(unsigned v) : v_(static_cast<std::int64_t>(v)) {}
    Value(double v) : v_(v) {}
    Value(bool v) : v_(static_cast<std::int64_t>(v ? 1 : 0)) {}
    Value(const char *s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::string(s)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isDouble() const { return std::holds_alternative<double>(v_); }
    bool isText() const { return std::holds_alternative<std::string>(v_); }

    // Text as the Parts concatenate it: Null is the empty text, numbers in their
    // shortest decimal form with a point and no grouping.
    std::string toString() const;
    // Numeric value; text is read as a number where it is one (leading blanks
    // allowed), otherwise 0. Null is 0.
    std::int64_t toInt() const;
    double toDouble() const;

    bool operator==(const Value &o) const { return v_ == o.v_; }

    const std::variant<std::monostate, std::int64_t, double, std::string> &raw() const { return v_; }

private:
    std::variant<std::monostate, std::int64_t, double, std::string> v_;
};

} // namespace db
