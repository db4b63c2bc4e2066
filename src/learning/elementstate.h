// Reading and writing one element's learning state for one direction (LXELEMENTS).
#pragma once

#include "learning/progressrules.h"

#include <memory>

class FbStatement;

class TVdatamodule;

// Reads element e.id for e.direction: texts, stored state, then the settling steps
// against the given options. An element whose row is missing (or that is not in a base
// of the logged-in user) keeps the values of a new record. False (nothing read) when the
// record names no valid direction.
bool loadelementstate(TVdatamodule& dm, Tlearningelement& e, const Tlearningoptions& learning,
                      const Tretainingoptions& retaining);
// The same with the data module's current options of the record's direction.
bool loadelementstate(TVdatamodule& dm, Tlearningelement& e);

// Writes the record's state back (one UPDATE). True when written; false, after the
// failure was reported, when the statement failed; false without a word when the record
// has no id or no valid direction, or names no element of the logged-in user's bases.
bool storeelementstate(TVdatamodule& dm, const Tlearningelement& e);

// Writes many records' states as storeelementstate does, each direction's UPDATE prepared
// once (a session's save).
class Telementstatewriter {
public:
    explicit Telementstatewriter(TVdatamodule& dm);
    ~Telementstatewriter();
    bool store(const Tlearningelement& e);
    // Whether the last store() failed with a statement error (reported), as opposed to
    // finding no row to write (an element removed meanwhile, by another copy of the
    // program, or not the logged-in user's).
    bool failed() const { return failed_; }

private:
    TVdatamodule& dm_;
    std::unique_ptr<FbStatement> statements_[2];
    bool failed_ = false;
};
