#pragma once
// Suites that log failures on purpose keep stderr for gtest's own report:
//   const auto* const quietLog = ::testing::AddGlobalTestEnvironment(new test_support::QuietLog);
#include <gtest/gtest.h>

#include "engine/platform/Log.h"

namespace test_support {

class QuietLog : public ::testing::Environment {
  public:
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
};

}  // namespace test_support
