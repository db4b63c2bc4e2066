// What the test process has loaded.
#pragma once

#include <QByteArray>

// The file name (no folder) of a loaded library whose name starts with prefix; empty when
// none is loaded.
QByteArray loadedlibrary(const char* prefix);
