#pragma once

#include "hostdb/schema/SampleSettings.h"

#include <QString>

namespace hostdb::test {

// Credentials of the databases the tests create. They exist only in these temporary
// databases; no installation uses them.
struct TestCredentials {
    static QString user();  // has every right and the role ORVEK_USER
    static QString password();
    static QString otherUser();  // a second user, also with the role
    static QString otherPassword();
    static QString rolePassword();  // password of the role ORVEK_USER
    static SampleSettings settings();
};

}  // namespace hostdb::test
