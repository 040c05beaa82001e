#include "common/filkontroll.h"

namespace common {

int FilKontroll(plat::Services& sv, const char* filnavn, int les_skriv, FilLaas& laas,
                Feilgrunn* grunn) {
    // Reading and writing take the same lock: a reader must not see half a store.
    laas.laas.reset();
    if (!filnavn || !*filnavn) return 2;
    plat::LockResult r = sv.files().tryLock(filnavn);
    if (r.status == plat::LockStatus::InUse) return 0;
    // A store without the lock could run beside another user's: nothing is written then.
    if (r.status == plat::LockStatus::NotALockFile ||
        (r.status == plat::LockStatus::Unavailable && les_skriv == 2)) {
        if (grunn) *grunn = fraLaas(r, filnavn);
        return 3;
    }
    laas.laas = std::move(r.lock);
    return sv.files().exists(filnavn) ? 1 : 2;
}

void frigi(plat::Services&, const char*, FilLaas& laas) {
    laas.laas.reset();
}

}  // namespace common
