#pragma once
// The folders whose files must not depend on the user's locale run their tests once more under
// LC_ALL=de_DE.UTF-8 (tests/CMakeLists.txt), a locale with a decimal comma.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QLocale>
#include <QString>

#include <clocale>
#include <string>

namespace vm::test {

inline bool isDecimalCommaRun()
{
    return qgetenv("LC_ALL").startsWith("de_DE");
}

// That run really has the locale: the C library and Qt both write a decimal comma.
inline void expectDecimalComma()
{
    EXPECT_EQ(std::string(std::localeconv()->decimal_point), ",");
    EXPECT_EQ(QLocale::system().decimalPoint(), QStringLiteral(","));
}

} // namespace vm::test
