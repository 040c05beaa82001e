// The lock between users of one data file, and the release that ends every use of it.
#pragma once

#include <memory>

#include "common/feilgrunn.h"
#include "platform/platform.h"

namespace common {

// The lock taken by FilKontroll; held until frigi() (or until the object goes away).
struct FilLaas {
    std::unique_ptr<plat::FileLock> laas;
};

// Before the registration program opens the data file: les_skriv is 2 before writing, 4 before
// reading. 0 when another live program holds the lock (nothing is held then; the caller tells the
// user and asks again); otherwise the lock is taken into laas and the answer is 1 when filnavn
// names an existing file, 2 when it does not. 3 when the lock cannot be taken and waiting will not
// help: something that is not a lock lies at its name, or, before writing, no lock can be made
// (a write-protected folder, a full disk); *grunn then says why. A reading where no lock can be
// made (a folder without write access) goes on without one: nothing is written.
int FilKontroll(plat::Services& sv, const char* filnavn, int les_skriv, FilLaas& laas,
                Feilgrunn* grunn = nullptr);

// The release of a reading or a store: lets go of the lock, if one is held. It leaves the file's
// permissions as they are: a write-protected archive is its owner's choice, and a reading that
// lifted it would let the next store past the refusal of a protected file.
void frigi(plat::Services& sv, const char* filnavn, FilLaas& laas);

}  // namespace common
