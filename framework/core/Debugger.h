#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Skerrow {

namespace detail {
template <class T>
concept NotText = !std::is_convertible_v<const T&, std::string_view>;
}  // namespace detail

// Raised by the framework assertions; carries the formatted text.
class DebuggerException : public std::runtime_error {
  public:
    explicit DebuggerException(const std::string& text) : std::runtime_error(text) {}
};

// The framework's assertions (the game's debug command registry is another class).
class Debugger {
  public:
    // Logs the text as an error when the condition fails; returns the condition.
    template <class... Args>
    static bool Assert(bool bCondition, std::string_view format, const Args&... args) {
        if (!bCondition)
            tw::Log::Error(tw::Format(format, args...));
        return bCondition;
    }

    template <class... Args>
    static void AssertE(bool bCondition, std::string_view format, const Args&... args) {
        if (!bCondition)
            throw DebuggerException(tw::Format(format, args...));
    }

    // A text counts as missing when it is null or empty.
    template <class... Args>
    static void ValidValueE(std::string_view value, std::string_view format, const Args&... args) {
        if (value.empty())
            throw DebuggerException(tw::Format(format, args...));
    }
    template <class... Args>
    static void ValidValueE(const char* value, std::string_view format, const Args&... args) {
        if (value == nullptr || *value == '\0')
            throw DebuggerException(tw::Format(format, args...));
    }
    template <class... Args>
    static void ValidValueE(const std::string& value, std::string_view format,
                            const Args&... args) {
        ValidValueE(std::string_view(value), format, args...);
    }

    // Anything nullable: pointers, weak handles (a destroyed object reads as missing),
    // smart pointers, optionals.
    template <detail::NotText T, class... Args>
    static void ValidValueE(const T& value, std::string_view format, const Args&... args) {
        if (!IsPresent(value))
            throw DebuggerException(tw::Format(format, args...));
    }

  private:
    template <class T>
    static bool IsPresent(const T& value) {
        if constexpr (std::is_pointer_v<T>) {
            return value != nullptr;
        } else {
            static_assert(std::is_constructible_v<bool, const T&>,
                          "ValidValueE needs a value that can be missing");
            return static_cast<bool>(value);
        }
    }
};

}  // namespace Skerrow
