#pragma once

#include <string_view>

#include <QString>

// A UTF-8 text of the controls as Qt takes it.
inline QString QText(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}
