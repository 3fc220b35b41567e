#pragma once

#include <string>

// The one lookup of files in the program's and the user's folders, whose folder and file names may
// be spelt in another case than the program writes them ("ART/Splash.png" finds "Art/splash.PNG"):
// folder + relativePath with each part taken as it is on disk. A part that does not exist in any
// case is kept as given.
std::string ResolvePathCase(const std::string& folder, const std::string& relativePath);
// ResolvePathCase of a file that exists; empty when it does not or folder is empty.
std::string ExistingFile(const std::string& folder, const std::string& relativePath);
