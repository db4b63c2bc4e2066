// The start-up probe of the start-up benchmark (bench/bench_startup): switched on only by
// the environment variable LARKSPIRE_STARTUP_PROBE=1. The login dialog then confirms
// itself as soon as it shows, exactly as pressing OK would (the user it preselects, the
// empty password, checked as always: an account with a password does not open), and the
// program writes "painted" to its standard output and ends once the first element of
// the start base has painted.
#pragma once

#include "accounts/ui/dialogaccounts.h"

class TVFmainform;

bool startupprobewanted();

class ProbeAccounts : public DialogAccounts {
protected:
    bool confirm(TVFlog& log) override;
};

// Watches the main window for the first painting of an element's text.
void watchfirstelement(TVFmainform& mainform, TVdatamodule& dm);
