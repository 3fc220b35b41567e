#pragma once

#include <string>

// The folder of the shared object that holds this code (the program folder when the installer
// loaded the library; the test's folder when a test links it), with a trailing slash; empty
// when it cannot be found.
std::string LibraryFolder();
