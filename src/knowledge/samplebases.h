// The sample collection every new user starts with: a folder "Sample bases" under the
// root, "German" inside it, and there "learn english 1" to "learn english 3", filled from
// the delivered tables LXSAMPLE1..LXSAMPLE3.
#pragma once

class TVdatamodule;

constexpr int samplebasecount = 3;

// Creates the two folders of user u and returns the id of "German" (0 when it could
// not be stored; the bases then go to the root).
int createsamplefolders(TVdatamodule& dm, int u);
// Creates sample base n (1..3) of user u in folder and fills it with the delivered
// elements, all new in both directions, ORDERID 1, 2, ... in the delivered order, ids
// continuing after the largest element id. One transaction: the base comes with all
// its elements or not at all. Returns the new base id, 0 on failure (reported).
int createsamplebase(TVdatamodule& dm, int u, int folder, int n);
// All of it, one step after the other.
void createsamplebases(TVdatamodule& dm, int u);
