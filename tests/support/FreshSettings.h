#pragma once
// Has every test of a test program start from empty settings, as it does when run alone: no
// power standard, unit or product an earlier test in the same process set. Installed by the test
// programs' main, after gtest is set up.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace vm::test {

class FreshSettingsPerTest : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { clearSettings(); }
};

inline void startEachTestWithFreshSettings()
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshSettingsPerTest);
}

} // namespace vm::test
