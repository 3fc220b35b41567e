/*
 * Opens web addresses and local files through the desktop, or through an installed script that
 * answers in the desktop's place. ShellOpenUrl accepts only valid http or https addresses with a
 * host before handing them on.
 */
#include "shell_open.h"

#include <QDesktopServices>
#include <QUrl>

#include "qt_text.h"

namespace {

// The function-local static is created on first use, so installing a script works before or after
// any open call.
TShellOpenScript& Script() {
    static TShellOpenScript script;
    return script;
}

bool Open(const std::string& target, const QUrl& url) {
    // An installed script answers alone, and the desktop is not asked.
    if (Script())
        return Script()(target);
    return QDesktopServices::openUrl(url);
}

} // namespace

bool ShellOpenUrl(std::string_view url) {
    const QUrl parsed(QText(url), QUrl::StrictMode);
    const QString scheme = parsed.scheme().toLower();
    if (url.empty() || !parsed.isValid() || (scheme != u"http" && scheme != u"https") || parsed.host().isEmpty())
        return false;
    return Open(std::string(url), parsed);
}

bool ShellOpenFile(const std::string& path) {
    if (path.empty())
        return false;
    return Open(path, QUrl::fromLocalFile(QString::fromStdString(path)));
}

void InstallShellOpenScript(TShellOpenScript script) {
    Script() = std::move(script);
}
