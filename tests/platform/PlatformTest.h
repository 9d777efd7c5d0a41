#pragma once
// The engine fixture with the small scenes and stories of tests/fixtures/platform as its asset folder.

#include "tests/platform/TestComponents.h"
#include "tests/support/EngineTest.h"

class PlatformTest : public EngineTest {
protected:
    platform::EngineOptions Options() override {
        auto options = EngineTest::Options();
        options.assetsPath = SourceDir() + "/tests/fixtures/platform";
        return options;
    }
    void SetUp() override {
        EngineTest::SetUp();
        LifecycleCalls().clear();
    }
};
