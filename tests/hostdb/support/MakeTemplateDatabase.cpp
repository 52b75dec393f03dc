// Makes the sample database the tests start from (TestDatabase copies its files), once per
// build: hostdb_test_template_database DIR.
#include "TestCredentials.h"

#include "hostdb/schema/SampleDatabase.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>
#include <iostream>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::cerr << "usage: hostdb_test_template_database DIR\n";
        return 2;
    }
    const QString directory = QString::fromLocal8Bit(argv[1]);
    try {
        QDir(directory).removeRecursively();
        hostdb::createSampleDatabase(directory, hostdb::test::TestCredentials::settings());
    } catch (const std::exception& error) {
        std::cerr << "cannot make the test database in " << argv[1] << ": " << error.what() << '\n';
        return 1;
    }
    return 0;
}
