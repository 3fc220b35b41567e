#pragma once

#include <string>

// The path of a shipped file whose folder and file names may be spelt in another case
// ("ART/Splash.png" finds "Art/splash.PNG"): folder + relativePath with each part taken as it is
// on disk. A part that does not exist in any case is kept as given.
std::string ResolvePathCase(const std::string& folder, const std::string& relativePath);
