#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

// Success when action raises E (or a class derived from it) whose what() is message; other
// exceptions pass through and fail the test on their own.
template <class E, class Action>::testing::AssertionResult Raises(Action&& action, std::string_view message) {
    try {
        action();
    } catch (const E& e) {
        if (message == e.what())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "raised \"" << e.what() << "\" instead of \"" << message << "\"";
    }
    return ::testing::AssertionFailure() << "\"" << message << "\" not raised";
}
