#include "locale_formats.h"

#include <cctype>

#include <QDate>
#include <QLocale>
#include <QTime>

#include "qt_text.h"

namespace {

// Qt's pattern in the letters the program's formatter knows: a lone "a" or "A" (the day half)
// becomes "ap" or "AP"; the time zone ("t") and milliseconds ("z") go with the blank or separator
// before them; quoted literals stay.
std::string ProgramPattern(const QString& pattern) {
    std::string out;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            const qsizetype stop = end < 0 ? pattern.size() - 1 : end;
            out += pattern.mid(i, stop - i + 1).toStdString();
            i = stop;
            continue;
        }
        if (c == u't' || c == u'z') {
            while (!out.empty() && !std::isalnum(static_cast<unsigned char>(out.back())) && out.back() != '\'')
                out.pop_back();
            while (i + 1 < pattern.size() && pattern[i + 1] == c)
                ++i;
            continue;
        }
        if (c == u'a' || c == u'A') {
            const bool pair = i + 1 < pattern.size() && (pattern[i + 1] == u'p' || pattern[i + 1] == u'P');
            out += c == u'A' ? "AP" : "ap";
            if (pair)
                ++i;
            continue;
        }
        out += QString(c).toStdString();
    }
    return out;
}

// A time pattern without its seconds and the separator before them: the C locale's short time
// format is its long one ("HH:mm:ss").
std::string WithoutSeconds(std::string pattern) {
    bool quoted = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '\'')
            quoted = !quoted;
        if (quoted || pattern[i] != 's')
            continue;
        std::size_t end = i;
        while (end < pattern.size() && pattern[end] == 's')
            ++end;
        std::size_t start = i;
        while (start > 0 && !std::isalnum(static_cast<unsigned char>(pattern[start - 1])) && pattern[start - 1] != '\'')
            --start;
        pattern.erase(start, end - start);
        break;
    }
    return pattern;
}

TLocaleFormats FormatsOf(const QLocale& locale) {
    return {ProgramPattern(locale.dateFormat(QLocale::ShortFormat)),
            ProgramPattern(locale.timeFormat(QLocale::LongFormat)),
            WithoutSeconds(ProgramPattern(locale.timeFormat(QLocale::ShortFormat)))};
}

} // namespace

TLocaleFormats LocaleFormats(std::string_view localeName) {
    return FormatsOf(QLocale(QText(localeName)));
}

TLocaleFormats SystemLocaleFormats() {
    return FormatsOf(QLocale::system());
}

std::string FormatDateText(std::string_view format, int year, int month, int day) {
    // The C locale keeps the texts the same whatever language the desktop runs in.
    return QLocale::c().toString(QDate(year, month, day), QText(format)).toStdString();
}

std::string FormatTimeText(std::string_view format, int hour, int minute) {
    return QLocale::c().toString(QTime(hour, minute), QText(format)).toStdString();
}
