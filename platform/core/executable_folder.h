#pragma once

#include <string>

// The folder of the running executable with a trailing slash; empty when it cannot be found.
std::string ExecutableFolder();
