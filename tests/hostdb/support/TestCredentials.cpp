/*
 * Holds the fixed log-ons of the sample database; settings() builds the creation settings from the
 * same accessors that give TestDatabase its default user, password and role password, so the users
 * made and the users logged on agree.
 */
#include "TestCredentials.h"

namespace hostdb::test {

QString TestCredentials::user() {
    return QStringLiteral("TESTE");
}
QString TestCredentials::password() {
    return QStringLiteral("senha-de-teste");
}
QString TestCredentials::otherUser() {
    return QStringLiteral("SUPERVISOR");
}
QString TestCredentials::otherPassword() {
    return QStringLiteral("outra-senha");
}
QString TestCredentials::rolePassword() {
    return QStringLiteral("papel-de-teste");
}

SampleSettings TestCredentials::settings() {
    SampleSettings settings;
    settings.users = {{user(), password(), QStringLiteral("USUARIO DE TESTE")},
                      {otherUser(), otherPassword(), QStringLiteral("SUPERVISOR DE TESTE")}};
    settings.rolePassword = rolePassword();
    return settings;
}

}  // namespace hostdb::test
