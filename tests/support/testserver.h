// The private Firebird server that CTest starts for the tests that go through a server
// (tests/store/fbserver.sh; LARKSPIRE_TEST_SERVER_DIR names its folder).
#pragma once

#include <QString>

// The server's port on 127.0.0.1, empty when no test server runs.
QString testserverport();
// The location of a database file through the test server ("127.0.0.1/port:file").
QString testserverlocation(const QString& databasefile);
